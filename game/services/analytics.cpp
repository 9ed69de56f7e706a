// The analytics facade over the installed cloud services.
#include "services/analytics.h"

#include <fmt/format.h>

#include "eng/platform/preferences.h"
#include "eng/platform/services.h"
#include "services/game_service.h"

namespace game {
namespace {

// Sends named events and user properties to the installed cloud analytics service. The specific
// log methods build a name or parameters and end in LogEvent, which, like SetUserProperty, fetches
// the service here and drops the call when it gets null. Readiness is asked on each call, so
// events start to flow once the services are initialised.
eng::AnalyticsService* Service() {
  if (!Analytics::IsReady()) return nullptr;
  return &eng::Services::Cloud()->Analytics();
}

}  // namespace

bool Analytics::IsReady() {
  const GameService* service = GameService::Instance();
  return service != nullptr && service->ServicesInitialized() && eng::Services::Cloud() != nullptr;
}

void Analytics::LogEventByName(std::string_view name) {
  LogEvent(name, {});
}

void Analytics::LogEvent(std::string_view name, std::span<const eng::AnalyticsParameter> parameters) {
  if (eng::AnalyticsService* s = Service()) s->LogEvent(name, parameters);
}

void Analytics::LogEventWatchVideo(std::string_view placement) {
  // LogEvent takes a span, which only points at this array, so the array must live until the call
  // returns.
  const eng::AnalyticsParameter p[] = {{"watch_video", std::string(placement)}};
  LogEvent("event_watch_video", p);
}

void Analytics::LogTapToPlay() {
  LogEventByName("tap_to_play");
}

void Analytics::LogFirstLogJoystick() {
  // Without this check the event would be dropped while the flag was still stored, and no later
  // call would send it.
  if (!IsReady()) return;
  eng::KeyValueStore& store = eng::Preferences::Store();
  if (store.GetInt("first_use_joystik", 0) != 0) return;
  LogEventByName("first_use_joystik");
  (void)store.SetInt("first_use_joystik", 1);  // the store logs its own failures
}

std::string Analytics::LevelNumberText(int level) {
  // A width of 3 counts the minus sign, so -7 would print as -07; writing the sign apart gives
  // -007. Widening before negating keeps the lowest int from overflowing.
  return level < 0 ? fmt::format("-{:03}", -static_cast<long long>(level)) : fmt::format("{:03}", level);
}

void Analytics::LogEndGameWin(int level) {
  LogEventByName("level_win_" + LevelNumberText(level));
}
void Analytics::LogEndGameLose(int level) {
  LogEventByName("level_lose_" + LevelNumberText(level));
}

void Analytics::SetUserProperty(std::string_view key, std::string_view value) {
  if (eng::AnalyticsService* s = Service()) s->SetUserProperty(key, value);
}

}  // namespace game
