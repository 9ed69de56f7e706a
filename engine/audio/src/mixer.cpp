// Audio mixer: group tree, dB volumes and exposed parameters.
#include "eng/audio/mixer.h"

#include <algorithm>
#include <cmath>

#include "eng/core/log.h"

namespace eng {

// Keeps the group tree as a flat vector in which each group points to its parent by index, and
// turns decibel volumes into linear gain. Only the constructor adds groups, and it keeps names
// unique, parents ahead of their children and each exposed parameter on a single group. SetFloat
// and SetGroupVolumeDb write the same field, so the later call wins. EffectiveGain walks up the
// tree on each call and caches nothing, so a change counts from the next query.
Mixer::Mixer(const MixerDef& def) {
  for (const MixerGroupDef& g : def.groups) {
    if (g.name.empty() || FindGroup(g.name) >= 0) {
      Log::Error("Mixer: group name '{}' is empty or used twice; dropped", g.name);
      continue;
    }
    Group group;
    group.name = g.name;
    // std::clamp would let NaN through, so non-finite volumes become 0 dB first; even minus
    // infinity ends at full volume, not silence.
    group.db = std::clamp(std::isfinite(g.volumeDb) ? g.volumeDb : 0.0f, kMinDb, kMaxDb);
    // The first group kept becomes the root whatever parent it names, and its -1 ends the walk in
    // EffectiveGain.
    if (!groups_.empty()) {
      // The new group is not in the vector yet, so naming itself or a later group finds nothing
      // and no cycle can form.
      group.parent = FindGroup(g.parent);
      if (group.parent < 0) {
        Log::Error("Mixer: group '{}' names unknown parent '{}'; placed under '{}'", g.name, g.parent,
                   groups_[0].name);
        group.parent = 0;
      }
    }
    // Groups without a parameter never clash with each other.
    const bool taken = std::any_of(groups_.begin(), groups_.end(), [&](const Group& o) {
      return !g.volumeParameter.empty() && o.parameter == g.volumeParameter;
    });
    if (taken) {
      Log::Error("Mixer: parameter '{}' already exposed; group '{}' keeps none", g.volumeParameter, g.name);
    } else {
      group.parameter = g.volumeParameter;
    }
    groups_.push_back(std::move(group));
  }
  // Also reached when every listed group was dropped, so id 0 is valid in any mixer.
  if (groups_.empty()) groups_.push_back(Group{"Master", -1, "", 0.0f, false});
}

float Mixer::DbToGain(float db) {
  // Written as a negated comparison so that NaN gives silence too. Above the floor, -20 dB gives
  // 0.1.
  if (!(db > kMinDb)) return 0.0f;
  return std::pow(10.0f, db / 20.0f);
}

float Mixer::GainToDb(float gain) {
  if (!(gain > 0.0f)) return kMinDb;
  // A gain of 2 would be about +6 dB and is cut to 0.
  return std::clamp(20.0f * std::log10(gain), kMinDb, kMaxDb);
}

int Mixer::FindGroup(std::string_view name) const {
  for (size_t i = 0; i < groups_.size(); ++i) {
    if (groups_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

const std::string& Mixer::GroupName(int group) const {
  // Static, so the returned reference outlives the call.
  static const std::string kNone;
  return Valid(group) ? groups_[static_cast<size_t>(group)].name : kNone;
}

int Mixer::GroupParent(int group) const {
  return Valid(group) ? groups_[static_cast<size_t>(group)].parent : -1;
}

bool Mixer::SetFloat(std::string_view parameter, float db) {
  for (Group& g : groups_) {
    // Skipping empty names keeps an empty argument from matching a group that exposes nothing.
    if (g.parameter.empty() || g.parameter != parameter) continue;
    if (std::isnan(db)) {
      Log::Error("Mixer::SetFloat: '{}' given a value that is not a number", parameter);
      return false;
    }
    g.db = std::clamp(db, kMinDb, kMaxDb);
    return true;
  }
  Log::Error("Mixer::SetFloat: no exposed parameter '{}'", parameter);
  return false;
}

// Leaves db untouched on failure, so a caller's preset default survives.
bool Mixer::GetFloat(std::string_view parameter, float& db) const {
  for (const Group& g : groups_) {
    if (!g.parameter.empty() && g.parameter == parameter) {
      db = g.db;
      return true;
    }
  }
  Log::Error("Mixer::GetFloat: no exposed parameter '{}'", parameter);
  return false;
}

void Mixer::SetGroupVolumeDb(int group, float db) {
  if (!Valid(group) || std::isnan(db)) {
    Log::Error("Mixer::SetGroupVolumeDb: bad group {} or value", group);
    return;
  }
  groups_[static_cast<size_t>(group)].db = std::clamp(db, kMinDb, kMaxDb);
}

float Mixer::GroupVolumeDb(int group) const {
  return Valid(group) ? groups_[static_cast<size_t>(group)].db : kMinDb;
}

void Mixer::SetGroupMute(int group, bool mute) {
  if (!Valid(group)) {
    Log::Error("Mixer::SetGroupMute: bad group {}", group);
    return;
  }
  // Kept apart from the volume, so unmuting brings back the old level.
  groups_[static_cast<size_t>(group)].mute = mute;
}

bool Mixer::GroupMuted(int group) const {
  return Valid(group) && groups_[static_cast<size_t>(group)].mute;
}

float Mixer::EffectiveGain(int group) const {
  if (!Valid(group)) return 0.0f;
  float gain = 1.0f;
  // Parents always come before their children, so the walk ends at the root.
  for (int g = group; g >= 0; g = groups_[static_cast<size_t>(g)].parent) {
    const Group& node = groups_[static_cast<size_t>(g)];
    if (node.mute) return 0.0f;
    // A group at -20 dB under a root at -20 dB gets 0.1 * 0.1 = 0.01.
    gain *= DbToGain(node.db);
  }
  return gain;
}

}  // namespace eng
