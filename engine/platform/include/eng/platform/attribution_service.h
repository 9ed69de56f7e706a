// The attribution interface: a persistent device id and named events with text values.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace eng {

/// Install attribution. Main thread only.
class AttributionService {
 public:
  virtual ~AttributionService() = default;
  /// Starts the service with the developer key; without one it runs unconfigured (events stay local).
  virtual void Initialize(std::string_view developerKey) = 0;
  /// The id of this installation: created once, then the same on every run.
  virtual std::string DeviceId() = 0;
  /// Records a named event with its values.
  virtual void LogEvent(std::string_view name, const std::map<std::string, std::string>& values) = 0;
};

}  // namespace eng
