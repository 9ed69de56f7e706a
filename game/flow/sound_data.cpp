// The clip table's lazily rendered slots and its completeness check.
#include "flow/sound_data.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace game {

// Implements clip slots that can be rendered on demand, and checks and walks over the table made
// of them. A slot's state is shared between its copies, so whichever copy asks first renders for
// the rest; a slot without state is empty. The table side is driven by constant lists of member
// pointers, which both the completeness check and the clip walk loop over. The check tests slots
// without rendering, while the walk asks each lazy slot for its clip.
LazyClip::LazyClip(eng::ClipRef clip) {
  if (!clip) return;
  state_ = std::make_shared<State>();
  state_->seconds = clip->Length();
  state_->clip = std::move(clip);
}

// An empty maker leaves the slot without state, so it tests as empty and its length is 0 whatever
// `seconds` says. Otherwise `seconds` is kept as given and is not compared with the rendered clip.
LazyClip::LazyClip(Maker maker, float seconds) {
  if (!maker) return;
  state_ = std::make_shared<State>();
  state_->maker = std::move(maker);
  state_->seconds = seconds;
}

const eng::ClipRef& LazyClip::Get() const {
  // Get returns a reference, so the empty case needs a null clip that outlives the call.
  static const eng::ClipRef kNone;
  if (!state_) return kNone;
  // Const applies to the pointer and not to the shared state, which is how a const Get can store
  // the result. The maker is dropped even if it returned null; such a slot is not retried and
  // tests as empty from then on.
  if (!state_->clip && state_->maker) {
    state_->clip = state_->maker();
    // Rendered once: the recipe is no longer needed.
    state_->maker = nullptr;
  }
  return state_->clip;
}

bool LazyClip::IsMade() const {
  return state_ != nullptr && state_->clip != nullptr;
}

float LazyClip::Length() const {
  return state_ ? state_->seconds : 0.0f;
}

namespace {

using ClipField = eng::ClipRef SoundData::*;
using ClipListField = std::vector<eng::ClipRef> SoundData::*;
using LazyListField = std::vector<LazyClip> SoundData::*;

// A new single-clip field of SoundData must also be listed here, or Missing and ForEachClip will
// pass over it. The string is the name that Missing reports.
constexpr std::pair<const char*, ClipField> kClips[] = {
    {"AudioClickBtn", &SoundData::AudioClickBtn},
    {"AudioFootStep", &SoundData::AudioFootStep},
    {"AudioReward", &SoundData::AudioReward},
    {"AudioSpinWheel", &SoundData::AudioSpinWheel},
    {"AudioWin", &SoundData::AudioWin},
    {"AudioLose", &SoundData::AudioLose},
    {"AudioPuddleFall", &SoundData::AudioPuddleFall},
    {"AudioClockTick", &SoundData::AudioClockTick},
    {"AudioRewardClick", &SoundData::AudioRewardClick},
    {"AudioClockTickFast", &SoundData::AudioClockTickFast},
    {"AudioClockTickFaster", &SoundData::AudioClockTickFaster},
    {"AudioTimeOver", &SoundData::AudioTimeOver},
    {"AudioMoreTime", &SoundData::AudioMoreTime},
    {"AudioOverTime", &SoundData::AudioOverTime},
    {"AudioMineExplode", &SoundData::AudioMineExplode},
    {"PushFall", &SoundData::PushFall},
    {"Push", &SoundData::Push},
    {"SawHit", &SoundData::SawHit},
    {"KnifePickedUp", &SoundData::KnifePickedUp},
    {"KnifeAttack", &SoundData::KnifeAttack},
    {"SpikeDown", &SoundData::SpikeDown},
    {"SpikeUp", &SoundData::SpikeUp},
    {"GlassBreak", &SoundData::GlassBreak},
    {"GlassLanding", &SoundData::GlassLanding},
    {"Jump", &SoundData::Jump},
    {"AudioTugging", &SoundData::AudioTugging},
    {"AudioTugWin", &SoundData::AudioTugWin},
    {"AudioTapTug", &SoundData::AudioTapTug},
    {"AudioSlap", &SoundData::AudioSlap},
    {"AudioPowerClick", &SoundData::AudioPowerClick},
    {"AudioMarbleThrow", &SoundData::AudioMarbleThrow},
    {"AudioMarbleLanding", &SoundData::AudioMarbleLanding},
    {"HitBedSound", &SoundData::HitBedSound},
};

template <typename Field>
struct ListRule {
  const char* name;
  Field field;
  // Smallest number of filled entries that counts as complete.
  size_t minSize;
};
// A minimum of 1 is enough where an entry is picked at random; lists indexed by a type need one
// entry for each index.
constexpr ListRule<ClipListField> kLists[] = {
    {"AudioPlayerFalls", &SoundData::AudioPlayerFalls, 1},
    {"AudioPlayerDie", &SoundData::AudioPlayerDie, 1},
    {"ListAudioCollects", &SoundData::ListAudioCollects, SoundData::kCollects},
    {"BreakableObjectSounds", &SoundData::BreakableObjectSounds, SoundData::kBreakables},
};
constexpr ListRule<LazyListField> kLazyLists[] = {
    {"AudiosLobby", &SoundData::AudiosLobby, 1},
    {"AudioBgs", &SoundData::AudioBgs, SoundData::kMinBgs},
};

/// A list is short when it has too few entries or an empty one.
template <typename Field>
void CheckList(const SoundData& data, const ListRule<Field>& rule, std::vector<std::string>& out) {
  const auto& list = data.*rule.field;
  size_t filled = 0;
  // Testing a lazy entry looks at its clip or maker, so counting does not render it.
  for (const auto& entry : list) filled += entry ? 1 : 0;
  // The second test catches gaps in a list that is long enough: six AudioBgs with one empty give 5
  // filled, which meets the minimum of 5 but is below 6, and "AudioBgs (5 of 6)" is reported. Two
  // filled entries alone give "AudioBgs (2 of 5)".
  if (filled < rule.minSize || filled < list.size()) {
    out.push_back(fmt::format("{} ({} of {})", rule.name, filled, std::max(rule.minSize, list.size())));
  }
}

}  // namespace

std::vector<std::string> SoundData::Missing() const {
  std::vector<std::string> out;
  for (const auto& [name, field] : kClips) {
    if (!(this->*field)) out.emplace_back(name);
  }
  for (const auto& rule : kLists) CheckList(*this, rule, out);
  for (const auto& rule : kLazyLists) CheckList(*this, rule, out);
  if (!CoffinTheme) out.emplace_back("CoffinTheme");
  return out;
}

void SoundData::ForEachClip(const std::function<void(const eng::ClipRef&)>& visit) const {
  const auto each = [&visit](const eng::ClipRef& clip) {
    if (clip) visit(clip);
  };
  for (const auto& [name, field] : kClips) each(this->*field);
  for (const auto& rule : kLists) {
    for (const eng::ClipRef& clip : this->*rule.field) each(clip);
  }
  for (const auto& rule : kLazyLists) {
    // Get runs the maker of a slot not yet made, so a full walk pays for the music that was being
    // put off.
    for (const LazyClip& clip : this->*rule.field) each(clip.Get());
  }
  each(CoffinTheme.Get());
}

}  // namespace game
