// The stored level record (day, current type, per-type progress).
#include "data/data_level.h"
#include "round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::CheckRecordRoundTrip<game::DataLevel>(data, size);
  return 0;
}
