// The attribution stand-in's id file and event lines.
#include "eng/platform/local_attribution.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <random>

#include "eng/core/log.h"
#include "eng/core/time.h"
#include "eng/platform/capped_file.h"
#include "service_files.h"

namespace eng {

LocalAttribution::LocalAttribution(const DataFolder& folder)
    : idFile_(folder.Root() / std::string(kDeviceIdFileName)),
      eventsFile_(folder.Root() / std::string(kEventsFileName)) {}

void LocalAttribution::Initialize(std::string_view developerKey) {
  configured_ = !developerKey.empty();
}

bool LocalAttribution::IsUuid(std::string_view t) {
  if (t.size() != 36) return false;
  for (std::size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      if (c != '-') return false;
    } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
      return false;
    }
  }
  // Index 14 holds the version digit and index 19 the variant, the same places NewUuid fixes.
  // Upper-case hex is refused above.
  return t[14] == '4' && (t[19] == '8' || t[19] == '9' || t[19] == 'a' || t[19] == 'b');
}

std::string LocalAttribution::NewUuid() {
  std::random_device device;
  std::uniform_int_distribution<unsigned> byte(0, 255);
  unsigned char b[16];
  for (auto& x : b) x = static_cast<unsigned char>(byte(device));
  b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);
  b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
  return fmt::format(
      "{:02x}{:02x}{:02x}{:02x}-{:02x}{:02x}-{:02x}{:02x}-{:02x}{:02x}-{:02x}{:02x}{:02x}{:02x}{:02x}{:02x}",
      b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
}

std::string LocalAttribution::DeviceId() {
  if (!deviceId_.empty()) return deviceId_;
  if (auto stored = ReadCappedFile(idFile_, "device id")) {
    std::string text = *stored;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
      text.pop_back();
    if (IsUuid(text)) {
      deviceId_ = text;
      return deviceId_;
    }
    Log::Warning("LocalAttribution: stored device id is unreadable; making a new one");
  }
  deviceId_ = NewUuid();
  if (!detail::WriteFileAtomically(idFile_, deviceId_)) {
    Log::Error("LocalAttribution: cannot store the device id in {}", idFile_.string());
  }
  return deviceId_;
}

void LocalAttribution::LogEvent(std::string_view name, const std::map<std::string, std::string>& values) {
  if (name.empty()) {
    Log::Warning("LocalAttribution::LogEvent: empty event name; dropped");
    return;
  }
  nlohmann::ordered_json line;
  line["time"] = detail::FormatUtc(WallClock::Now());
  line["event"] = std::string(name);
  line["values"] = values;
  if (!detail::AppendLine(eventsFile_, line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))) {
    Log::Error("LocalAttribution: cannot append to {}", eventsFile_.string());
  }
}

}  // namespace eng
