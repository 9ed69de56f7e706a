// The remote-configuration stand-in: fetch, throttle, activate, persist.
#include "eng/platform/local_remote_config.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <locale>
#include <sstream>

#include "eng/core/log.h"
#include "eng/platform/json_reader.h"
#include "eng/platform/web_client.h"
#include "json_fields.h"
#include "service_files.h"

namespace eng {
namespace {

using Json = nlohmann::json;

// Serves configuration text from three layers: defaults set by the caller, fetched values, and the
// active values. Fetch fills only the fetched layer and Activate copies it to the active one;
// GetValue and Keys look at active first, then defaults. Overlapping fetches share one request,
// and a sliding one-hour window limits how many start. Save writes the fetched and active layers,
// times, status and window to the state file, and the constructor loads them back; defaults are
// not stored and must be set in each run.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view StatusName(FetchStatus s) {
  switch (s) {
    case FetchStatus::Success:
      return "success";
    case FetchStatus::Pending:
      return "pending";
    case FetchStatus::Failure:
      break;
  }
  return "failure";
}

std::string_view ReasonName(FetchFailureReason r) {
  switch (r) {
    case FetchFailureReason::Error:
      return "error";
    case FetchFailureReason::Throttled:
      return "throttled";
    case FetchFailureReason::None:
      break;
  }
  return "none";
}

// A default time point means "never" and is written as an empty string; ReadTime turns empty or
// malformed text back into it.
std::string TimeText(WallClock::TimePoint t) {
  return t == WallClock::TimePoint{} ? std::string() : detail::FormatUtc(t);
}

WallClock::TimePoint ReadTime(const Json& j, const char* key) {
  return detail::ParseUtc(detail::TextField(j, key)).value_or(WallClock::TimePoint{});
}

// Flattens a JSON object to text: true becomes "true", 1.5 becomes "1.5" and an array its compact
// JSON. A null is skipped, so once activated that key falls back to its default in GetValue.
std::map<std::string, std::string> ReadValues(const Json& j) {
  std::map<std::string, std::string> out;
  if (!j.is_object()) return out;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const Json& v = it.value();
    if (v.is_null()) continue;
    if (v.is_string()) {
      out[it.key()] = v.get<std::string>();
    } else if (v.is_boolean()) {
      out[it.key()] = v.get<bool>() ? "true" : "false";
    } else {
      out[it.key()] = v.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
  }
  return out;
}

}  // namespace

// [SECTION] Typed readings

std::optional<bool> RemoteConfigValue::AsBool() const {
  const std::string t = Lower(Trim(text_));
  if (t == "true" || t == "1" || t == "yes" || t == "on") return true;
  if (t == "false" || t == "0" || t == "no" || t == "off") return false;
  return std::nullopt;
}

std::optional<std::int64_t> RemoteConfigValue::AsLong() const {
  std::string_view t = Trim(text_);
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  std::int64_t value = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
  // The end check refuses trailing text: "12px" stops after 12 and gives nullopt, as does a number
  // that does not fit in 64 bits.
  if (t.empty() || ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
  return value;
}

std::optional<double> RemoteConfigValue::AsDouble() const {
  std::string_view t = Trim(text_);
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  // A plain decimal number in the C locale (a stream: not every standard library has a floating-point
  // from_chars).
  if (t.empty() ||
      !(std::isdigit(static_cast<unsigned char>(t.front())) || t.front() == '-' || t.front() == '.'))
    return std::nullopt;
  std::istringstream in{std::string(t)};
  in.imbue(std::locale::classic());
  double value = 0;
  in >> value;
  if (in.fail() || in.peek() != std::char_traits<char>::eof() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// [SECTION] Service

LocalRemoteConfig::LocalRemoteConfig(std::filesystem::path stateFile, LocalRemoteConfigSettings settings,
                                     WebClient& web)
    : stateFile_(std::move(stateFile)), settings_(std::move(settings)), web_(web) {
  settings_.fetchesPerHour = std::max(1, settings_.fetchesPerHour);
  Load();
}

LocalRemoteConfig::~LocalRemoteConfig() = default;

void LocalRemoteConfig::Load() {
  const auto stored =
      detail::ReadStoredObject(stateFile_, "remote configuration state",
                               "LocalRemoteConfig: stored state is unreadable; starting empty");
  if (!stored) return;
  const Json& j = *stored;
  if (auto it = j.find("active"); it != j.end()) active_ = ReadValues(*it);
  activeFetchTime_ = ReadTime(j, "activeFetchTime");
  if (auto it = j.find("fetched"); it != j.end() && it->is_object()) {
    fetched_ = ReadValues(*it);
    hasFetched_ = true;
  }
  info_.fetchTime = ReadTime(j, "fetchTime");
  const std::string status = detail::TextField(j, "lastStatus");
  const std::string reason = detail::TextField(j, "lastReason");
  if (status == "success") {
    info_.lastFetchStatus = FetchStatus::Success;
  } else if (!status.empty()) {
    // A fetch still pending when the last run ended counts as failed.
    info_.lastFetchStatus = FetchStatus::Failure;
    info_.lastFetchFailureReason =
        reason == "throttled" ? FetchFailureReason::Throttled : FetchFailureReason::Error;
  }
  info_.throttledEndTime = ReadTime(j, "throttledUntil");
  if (auto it = j.find("recentFetches"); it != j.end() && it->is_array()) {
    for (const Json& t : *it) {
      if (!t.is_string()) continue;
      if (auto parsed = detail::ParseUtc(t.get<std::string>())) recentFetches_.push_back(*parsed);
    }
  }
}

void LocalRemoteConfig::Save() const {
  Json j;
  j["active"] = active_;
  j["activeFetchTime"] = TimeText(activeFetchTime_);
  // A null records that nothing was fetched yet, which Load must tell apart from a fetch that
  // returned an empty object.
  j["fetched"] = hasFetched_ ? Json(fetched_) : Json(nullptr);
  j["fetchTime"] = TimeText(info_.fetchTime);
  j["lastStatus"] = StatusName(info_.lastFetchStatus);
  j["lastReason"] = ReasonName(info_.lastFetchFailureReason);
  j["throttledUntil"] = TimeText(info_.throttledEndTime);
  Json recent = Json::array();
  for (const auto& t : recentFetches_) recent.push_back(detail::FormatUtc(t));
  j["recentFetches"] = std::move(recent);
  if (!detail::WriteFileAtomically(stateFile_, j.dump(-1, ' ', false, Json::error_handler_t::replace))) {
    Log::Error("LocalRemoteConfig: cannot write its stored state to {}", stateFile_.string());
  }
}

void LocalRemoteConfig::SetDefaults(std::map<std::string, std::string> defaults,
                                    std::function<void(TaskOutcome)> done) {
  defaults_ = std::move(defaults);
  token_.Post([done = std::move(done)] {
    if (done) done(TaskOutcome::Completed);
  });
}

void LocalRemoteConfig::Fetch(std::chrono::seconds cacheExpiration, std::function<void(TaskOutcome)> done) {
  if (fetching_) {
    waiting_.push_back(std::move(done));
    return;
  }
  const WallClock::TimePoint now = WallClock::Now();
  auto finishLater = [this](std::function<void(TaskOutcome)> fn, TaskOutcome outcome) {
    token_.Post([fn = std::move(fn), outcome] {
      if (fn) fn(outcome);
    });
  };
  if (hasFetched_ && info_.fetchTime != WallClock::TimePoint{} && now >= info_.fetchTime &&
      now - info_.fetchTime < cacheExpiration) {
    info_.lastFetchStatus = FetchStatus::Success;
    info_.lastFetchFailureReason = FetchFailureReason::None;
    finishLater(std::move(done), TaskOutcome::Completed);
    return;
  }
  while (!recentFetches_.empty() && now - recentFetches_.front() >= std::chrono::hours(1))
    recentFetches_.pop_front();
  if (static_cast<int>(recentFetches_.size()) >= settings_.fetchesPerHour) {
    info_.lastFetchStatus = FetchStatus::Failure;
    info_.lastFetchFailureReason = FetchFailureReason::Throttled;
    info_.throttledEndTime = recentFetches_.front() + std::chrono::hours(1);
    Save();
    finishLater(std::move(done), TaskOutcome::Faulted);
    return;
  }
  recentFetches_.push_back(now);
  info_.lastFetchStatus = FetchStatus::Pending;
  info_.lastFetchFailureReason = FetchFailureReason::None;
  fetching_ = true;
  ++sourceFetches_;
  waiting_.push_back(std::move(done));
  Save();

  WebRequest request;
  request.url = settings_.sourceUrl;
  request.timeoutSeconds = settings_.timeoutSeconds;
  request.maxBytes = 1u << 20;
  request.allowFile = true;  // the source is our own setting, never outside input
  web_.Get(std::move(request), token_.Wrap([this](const WebResponse& response) {
    if (!response.Ok()) {
      Log::Warning("LocalRemoteConfig: fetch failed ({})", WebErrorName(response.error));
      FinishFetch(false, {});
      return;
    }
    const auto j = ParseJsonObject(response.body, "fetched remote configuration");
    if (!j) {
      Log::Warning("LocalRemoteConfig: fetched values are not a JSON object");
      FinishFetch(false, {});
      return;
    }
    FinishFetch(true, ReadValues(*j));
  }));
}

void LocalRemoteConfig::FinishFetch(bool ok, std::map<std::string, std::string> values) {
  // Cleared before the callbacks run, so that a callback calling Fetch starts afresh instead of
  // joining a finished fetch.
  fetching_ = false;
  if (ok) {
    fetched_ = std::move(values);
    hasFetched_ = true;
    info_.fetchTime = WallClock::Now();
    info_.lastFetchStatus = FetchStatus::Success;
    info_.lastFetchFailureReason = FetchFailureReason::None;
  } else {
    info_.lastFetchStatus = FetchStatus::Failure;
    info_.lastFetchFailureReason = FetchFailureReason::Error;
  }
  Save();
  // Moved to a local list because a callback may call Fetch, which appends to waiting_ and could
  // invalidate the loop.
  auto waiting = std::move(waiting_);
  waiting_.clear();
  for (auto& fn : waiting) {
    if (fn) fn(ok ? TaskOutcome::Completed : TaskOutcome::Faulted);
  }
}

void LocalRemoteConfig::Activate(std::function<void(TaskOutcome, bool)> done) {
  bool changed = false;
  // The fetch time identifies a batch, not its contents, so changed is true for a newer fetch even
  // with identical values. Both times are stored in the same format, so an equal pair is still
  // equal after a restart.
  if (hasFetched_ && info_.fetchTime != activeFetchTime_) {
    active_ = fetched_;
    activeFetchTime_ = info_.fetchTime;
    changed = true;
    Save();
  }
  token_.Post([done = std::move(done), changed] {
    if (done) done(TaskOutcome::Completed, changed);
  });
}

std::vector<std::string> LocalRemoteConfig::Keys() const {
  std::vector<std::string> keys;
  for (const auto& [k, v] : active_) keys.push_back(k);
  for (const auto& [k, v] : defaults_) {
    if (!active_.contains(k)) keys.push_back(k);
  }
  std::sort(keys.begin(), keys.end());
  return keys;
}

RemoteConfigValue LocalRemoteConfig::GetValue(std::string_view key) const {
  const std::string k(key);
  // An active value wins over the default even when its text is empty.
  if (auto it = active_.find(k); it != active_.end()) return RemoteConfigValue(it->second);
  if (auto it = defaults_.find(k); it != defaults_.end()) return RemoteConfigValue(it->second);
  return {};
}

}  // namespace eng
