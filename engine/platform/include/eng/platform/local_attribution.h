// The attribution stand-in: a device id created once and kept in the data folder, events as JSON lines.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "eng/platform/attribution_service.h"
#include "eng/platform/data_folder.h"

namespace eng {

/// Files in the data folder: `attribution_device_id` (the id, a random version-4 UUID in lower case)
/// and `attribution.jsonl` (`{"time":...,"event":"name","values":{...}}` per line). An id file that
/// is missing or does not hold a UUID gets a new id. Main thread only.
class LocalAttribution final : public AttributionService {
 public:
  static constexpr std::string_view kDeviceIdFileName = "attribution_device_id";
  static constexpr std::string_view kEventsFileName = "attribution.jsonl";

  explicit LocalAttribution(const DataFolder& folder);

  void Initialize(std::string_view developerKey) override;
  std::string DeviceId() override;
  void LogEvent(std::string_view name, const std::map<std::string, std::string>& values) override;

  /// True once started with a non-empty developer key.
  bool Configured() const { return configured_; }
  /// True for "xxxxxxxx-xxxx-4xxx-[89ab]xxx-xxxxxxxxxxxx" in lower-case hexadecimal.
  static bool IsUuid(std::string_view text);
  /// A new random version-4 UUID.
  static std::string NewUuid();

 private:
  std::filesystem::path idFile_;
  std::filesystem::path eventsFile_;
  std::string deviceId_;
  bool configured_ = false;
};

}  // namespace eng
