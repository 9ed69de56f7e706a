// CountdownClock: ticking, the red last seconds and time over.
#include "flow/countdown_clock.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "eng/core/color.h"
#include "eng/tween/transform_tweens.h"
#include "eng/ui/text.h"
#include "flow/sound_manager.h"

namespace game {
namespace {

// Counts the level time down and drives the clock's text, colour and sounds from it. Reset sets
// the time and re-arms the alarms, Tick then takes the elapsed time of each step, and Add gives
// extra time. One-shot flags let each alarm start once per arming, and shown_ keeps the last text
// so that Tick can detect a new second.
const eng::Color kClockRed = eng::Color::FromHex(0xFF3B30);

void Play(SoundManager::GameSound s) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayFxSound(s);
}

}  // namespace

std::string CountdownClock::Format(float seconds) {
  // 75.9 becomes 75 and reads "01:15"; 0.4 already reads "00:00" although the clock is still
  // running.
  const int whole = static_cast<int>(std::floor(std::max(0.0f, seconds)));
  return fmt::format("{:02}:{:02}", whole / 60, whole % 60);
}

eng::Text* CountdownClock::Text() const {
  return text_.Get();
}

void CountdownClock::SetText(eng::Text* text) {
  text_ = text;
}

void CountdownClock::StopAlarms() {
  if (SoundManager* sound = SoundManager::Instance()) {
    sound->StopSound(SoundManager::GameSound::ClockTickFast);
    sound->StopSound(SoundManager::GameSound::ClockTickFaster);
  }
}

void CountdownClock::Reset(float seconds) {
  seconds_ = seconds;
  isSoundTimeUpPlayed_ = false;
  // Adding nothing is used for the side effects: white text, alarm flags cleared, ticking loops
  // stopped.
  Add(0.0f);
  shown_ = Format(seconds_);
  if (eng::Text* t = text_.Get()) t->SetText(shown_);
}

void CountdownClock::Add(float seconds) {
  seconds_ += seconds;
  if (eng::Text* t = text_.Get()) t->SetColor(eng::Color::White());
  isSoundClockFasterPlayed_ = false;
  isSoundClockFastPlayed_ = false;
  StopAlarms();
}

bool CountdownClock::Tick(float dt) {
  seconds_ -= dt;
  if (seconds_ <= 0.0f) {
    // Held at zero so that time added later counts from 0 and not from the overshoot of the last
    // step.
    seconds_ = 0.0f;
    if (!isSoundTimeUpPlayed_) {
      isSoundTimeUpPlayed_ = true;
      Play(SoundManager::GameSound::TimeOver);
      StopAlarms();
    }
    return false;
  }
  const std::string text = Format(seconds_);
  // Going from 10.02 to 9.98 changes "00:10" to "00:09" and ticks; steps within one second do not.
  const bool newSecond = text != shown_;
  if (newSecond) Play(SoundManager::GameSound::ClockTick);
  eng::Text* t = text_.Get();
  if (seconds_ <= kFasterAlarmSeconds) {
    if (!isSoundClockFasterPlayed_) {
      isSoundClockFasterPlayed_ = true;
      if (t) t->SetColor(kClockRed);
      Play(SoundManager::GameSound::ClockTickFaster);
    }
    if (newSecond && t) eng::TweenPunchScale(t->GetTransform(), eng::Vec3(0.2f), 0.2f, 0, 1.0f);
  } else if (fastAlarm_ && seconds_ <= kFastAlarmSeconds && !isSoundClockFastPlayed_) {
    // Reached only above 10 seconds, so a clock set to 8 goes straight to the faster alarm.
    isSoundClockFastPlayed_ = true;
    if (t) t->SetColor(eng::Color::White());
    Play(SoundManager::GameSound::ClockTickFast);
  }
  shown_ = text;
  if (t) t->SetText(text);
  return true;
}

}  // namespace game
