// The round-trip rule every record parser must keep: what it accepts, written back and read
// again, reads the same.
#pragma once

#include <string>

#include "fuzz_support.h"

namespace fuzz {

/// `Record` has `static std::optional<Record> FromJson(const std::string&)` and `ToJson() const`.
template <typename Record>
void CheckRecordRoundTrip(const uint8_t* data, size_t size) {
  QuietLog();
  auto record = Record::FromJson(AsText(data, size));
  if (!record) return;
  const std::string written = record->ToJson();
  auto again = Record::FromJson(written);
  if (!again) Fail("a record it accepted, written back, is refused");
  if (again->ToJson() != written) Fail("a record written back reads differently");
}

}  // namespace fuzz
