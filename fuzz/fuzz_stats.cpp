// The stored upgrade levels.
#include "data/stats.h"
#include "round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::CheckRecordRoundTrip<game::Stats>(data, size);
  return 0;
}
