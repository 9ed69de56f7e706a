// The cloud-services interface: a readiness check, analytics and remote configuration.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "eng/core/time.h"

namespace eng {

/// Answer of the readiness check.
enum class DependencyStatus { Available, UnavailableDisabled, UnavailableMissing, UnavailableOther };

/// How an asynchronous service task ended.
enum class TaskOutcome { Completed, Faulted, Cancelled };

/// One event parameter: text, whole number or real.
struct AnalyticsParameter {
  std::string name;
  std::variant<std::string, std::int64_t, double> value;
};

/// Product analytics: named events with typed parameters, user properties, visits.
/// Main thread only.
class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  /// While off, events and user properties are dropped. On by default.
  virtual void SetCollectionEnabled(bool enabled) = 0;
  /// Idle time after which the next event starts a new visit; > 0.
  virtual void SetSessionTimeout(std::chrono::seconds timeout) = 0;
  /// Sets (or, with an empty value, clears) a user property attached to later events.
  virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
  /// Records an event; parameters keep their order. Names are 1..40 letters, digits or '_' starting
  /// with a letter; other names are logged and dropped.
  virtual void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters = {}) = 0;
};

/// One remote value as text, with typed readings that never throw.
class RemoteConfigValue {
 public:
  RemoteConfigValue() = default;
  explicit RemoteConfigValue(std::string text) : text_(std::move(text)), present_(true) {}
  /// False when the key has no value (neither activated nor a default).
  bool Present() const { return present_; }
  const std::string& AsString() const { return text_; }
  /// "true"/"1"/"yes"/"on" or "false"/"0"/"no"/"off" (any case, surrounding blanks ignored).
  std::optional<bool> AsBool() const;
  /// A whole number in decimal (optional sign, surrounding blanks ignored) that fits 64 bits.
  std::optional<std::int64_t> AsLong() const;
  /// A finite decimal real ("1", "-0.25", "1e3"; surrounding blanks ignored).
  std::optional<double> AsDouble() const;

 private:
  std::string text_;
  bool present_ = false;
};

enum class FetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { None, Error, Throttled };

/// What the last fetch did.
struct RemoteConfigInfo {
  FetchStatus lastFetchStatus = FetchStatus::Failure;
  FetchFailureReason lastFetchFailureReason = FetchFailureReason::None;
  /// When values were last fetched from the source (epoch when never).
  WallClock::TimePoint fetchTime{};
  /// Until when fetches are refused (meaningful when throttled).
  WallClock::TimePoint throttledEndTime{};
};

/// Remote configuration: defaults, fetch with a minimum interval, activation, typed values.
/// Values become visible only after activation; activated values persist across runs.
/// Callbacks run on the main thread, never inside the call. Main thread only.
class RemoteConfigService {
 public:
  virtual ~RemoteConfigService() = default;
  /// Replaces the default set (visible for keys without an activated value).
  virtual void SetDefaults(std::map<std::string, std::string> defaults,
                           std::function<void(TaskOutcome)> done) = 0;
  /// Fetches from the source unless the last successful fetch is younger than `cacheExpiration`, in
  /// which case the cached values are the fetched ones and nothing is asked of the source.
  virtual void Fetch(std::chrono::seconds cacheExpiration, std::function<void(TaskOutcome)> done) = 0;
  /// Makes the fetched values the active ones; `changed` is false when nothing new was fetched.
  virtual void Activate(std::function<void(TaskOutcome, bool changed)> done) = 0;
  virtual RemoteConfigInfo Info() const = 0;
  /// Keys with an active value or a default, sorted.
  virtual std::vector<std::string> Keys() const = 0;
  /// The active value, else the default, else an absent value.
  virtual RemoteConfigValue GetValue(std::string_view key) const = 0;
};

/// The cloud-services platform: readiness check plus its two services.
class CloudServices {
 public:
  virtual ~CloudServices() = default;
  /// Checks (and where possible fixes) what the services need; the answer comes on the main thread.
  virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
  virtual AnalyticsService& Analytics() = 0;
  virtual RemoteConfigService& RemoteConfig() = 0;
};

}  // namespace eng
