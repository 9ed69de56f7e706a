// CountdownClock: formatting, the per-second tick and the two alarms.
#include "flow/countdown_clock.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "eng/tween/transform_tweens.h"
#include "eng/ui/text.h"
#include "flow/sound_manager.h"

namespace game {
namespace {

void Play(SoundManager::GameSound s) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayFxSound(s);
}

}  // namespace

const eng::Color CountdownClock::kRed = eng::Color::FromHex(0xFF3B30);

std::string CountdownClock::Format(float seconds) {
  const int whole = static_cast<int>(std::floor(std::max(0.0f, seconds)));
  return fmt::format("{:02}:{:02}", whole / 60, whole % 60);
}

eng::Text* CountdownClock::Text() const {
  return text_.Get();
}

void CountdownClock::SetText(eng::Text* text) {
  text_ = text;
}

void CountdownClock::Restart(float seconds) {
  seconds_ = std::max(0.0f, seconds);
  isSoundClockFastPlayed_ = false;
  isSoundClockFasterPlayed_ = false;
  if (eng::Text* t = text_.Get()) t->SetColor(eng::Color::White());
  shown_ = Format(seconds_);
  Show(shown_);
}

void CountdownClock::SetSeconds(float seconds) {
  seconds_ = std::max(0.0f, seconds);
  if (seconds_ < kFasterAlarmSeconds) return;
  if (eng::Text* t = text_.Get()) t->SetColor(eng::Color::White());
  isSoundClockFastPlayed_ = false;
  isSoundClockFasterPlayed_ = false;
  StopAlarms();
}

bool CountdownClock::Tick(float deltaSeconds) {
  seconds_ = std::max(0.0f, seconds_ - deltaSeconds);
  const std::string text = Format(seconds_);
  const bool newSecond = text != shown_;
  eng::Text* t = text_.Get();
  if (seconds_ > kFasterAlarmSeconds) {
    if (seconds_ <= kFastAlarmSeconds && !isSoundClockFastPlayed_) {
      isSoundClockFastPlayed_ = true;
      Play(SoundManager::GameSound::ClockTickFast);
    }
    if (t) t->SetColor(eng::Color::White());
  } else {
    if (t) t->SetColor(kRed);
    if (!isSoundClockFasterPlayed_) {
      isSoundClockFasterPlayed_ = true;
      Play(SoundManager::GameSound::ClockTickFaster);
    }
    if (newSecond && t) eng::TweenPunchScale(t->GetTransform(), eng::Vec3(0.2f), 0.2f, 0, 1.0f);
  }
  if (newSecond) Play(SoundManager::GameSound::ClockTick);
  shown_ = text;
  Show(text);
  return seconds_ > 0.0f;
}

void CountdownClock::StopAlarms() {
  if (SoundManager* sound = SoundManager::Instance()) {
    sound->StopSound(SoundManager::GameSound::ClockTickFast);
    sound->StopSound(SoundManager::GameSound::ClockTickFaster);
  }
}

void CountdownClock::Show(const std::string& text) {
  if (eng::Text* t = text_.Get()) t->SetText(text);
}

}  // namespace game
