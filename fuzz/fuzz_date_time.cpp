// Stored date-times (gift and wheel clocks, fetch history): what parses formats and parses again.
#include "data/date_time.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  const auto t = game::ParseDateTime(fuzz::AsText(data, size));
  if (!t) return 0;
  const auto again = game::ParseDateTime(game::FormatDateTime(*t));
  if (!again || game::FormatDateTime(*again) != game::FormatDateTime(*t)) {
    fuzz::Fail("a date-time it accepted, written back, reads differently");
  }
  return 0;
}
