// Audio mixer: a tree of groups (master, music, effects...) with volumes in decibels, mutes, and
// named exposed parameters that game code and tweens drive.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// One group of the mixer tree.
struct MixerGroupDef {
  std::string name;
  /// Parent group's name; empty for the root (exactly one root, listed first).
  std::string parent;
  /// Name of the exposed parameter driving this group's volume ("MusicVol"); empty for none.
  std::string volumeParameter;
  /// Starting volume in dB, within [Mixer::kMinDb, Mixer::kMaxDb].
  float volumeDb = 0.0f;
};

/// The groups, root first. The game names its own; an empty definition is a lone "Master".
struct MixerDef {
  std::vector<MixerGroupDef> groups;
};

/// Main thread only. Group ids are indices in definition order; 0 is the root.
class Mixer {
 public:
  /// Volumes are clamped to this range; kMinDb is silence.
  static constexpr float kMinDb = -80.0f;
  static constexpr float kMaxDb = 0.0f;

  /// Builds the tree. A group whose parent is unknown (or listed later) hangs under the root, a
  /// duplicate name or parameter is dropped, each with a log line; an empty definition gives a lone
  /// "Master".
  explicit Mixer(const MixerDef& def = {});

  /// Decibels to linear gain: 10^(dB/20), and exactly 0 at kMinDb or below.
  static float DbToGain(float db);
  /// Linear gain to decibels, clamped to [kMinDb, kMaxDb]; 0 gain gives kMinDb.
  static float GainToDb(float gain);

  int GroupCount() const { return static_cast<int>(groups_.size()); }
  /// Group id by name, or -1.
  int FindGroup(std::string_view name) const;
  /// The group's name; empty for a bad id.
  const std::string& GroupName(int group) const;
  int GroupParent(int group) const;

  /// Sets an exposed parameter in dB (clamped to [kMinDb, kMaxDb]). Returns false (with a log
  /// line) when no group exposes `parameter` or the value is not a number.
  bool SetFloat(std::string_view parameter, float db);
  /// Reads an exposed parameter into `db`; false (with a log line) when unknown.
  bool GetFloat(std::string_view parameter, float& db) const;

  void SetGroupVolumeDb(int group, float db);
  float GroupVolumeDb(int group) const;
  void SetGroupMute(int group, bool mute);
  bool GroupMuted(int group) const;
  /// Gain a voice routed to `group` gets: the product of the gains of the group and its ancestors,
  /// 0 when any of them is muted. 0 for a bad id.
  float EffectiveGain(int group) const;

 private:
  struct Group {
    std::string name;
    int parent = -1;
    std::string parameter;
    float db = 0.0f;
    bool mute = false;
  };
  bool Valid(int group) const { return group >= 0 && group < GroupCount(); }
  std::vector<Group> groups_;
};

}  // namespace eng
