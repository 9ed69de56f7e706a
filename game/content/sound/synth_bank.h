// The game's sound bank: every effect and jingle, synthesised from seeded recipes with
// fixed lengths, so lengths and samples are the same on every run.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "eng/audio/audio_clip.h"

namespace game {

enum class SynthSound : uint8_t {
  // Interface
  Click,
  RewardClick,
  PowerClick,
  Tick,
  TickFast,
  TickFaster,
  TimeOver,
  MoreTime,
  OverTime,
  Reward,
  SpinWheel,
  Coin,
  CollectSpeed,
  JingleWin,
  JingleLose,
  // Bodies and actions
  Footstep,
  Jump,
  Push,
  PushFall,
  PuddleFall,
  PlayerFall1,
  PlayerFall2,
  PlayerDie1,
  PlayerDie2,
  Slap,
  HitBed,
  Whoosh,
  TapTug,
  Tugging,
  TugWin,
  MarbleThrow,
  MarbleLanding,
  // Weapons, traps and breakage
  GunShot,
  MineExplode,
  SawHit,
  SpikeUp,
  SpikeDown,
  KnifePickedUp,
  KnifeAttack,
  GlassBreak,
  GlassLanding,
  BreakMetal,
  BreakWood,
  BreakRock,
  CrateScrape,
  // The doll
  DollRotation,
  DollScanning,
  DollWarning,
  DollSing1,
  DollSing2,
  DollSing3,
  DollLaugh1,
  DollLaugh2,
  Count
};

struct SynthSoundInfo {
  std::string_view name;
  /// Exact length in seconds (the clip has round(seconds * 48000) frames).
  float seconds;
  /// Made to loop seamlessly (ticking, footsteps, scraping).
  bool loops;
};

/// Recipes and a process-wide cache of rendered clips.
class SynthBank {
 public:
  /// Name and length of a sound; a placeholder entry ("None", 0 s) for values outside the enum.
  static const SynthSoundInfo& Info(SynthSound sound);
  /// Renders the sound now (a fresh clip each call). Values outside the enum give an empty clip
  /// with a log line.
  static eng::ClipRef Make(SynthSound sound);
  /// The sound made once per process and shared afterwards (main thread only). Its samples are rendered
  /// the first time they are read, from any thread (see AudioClip::Deferred); its length is known at once.
  static eng::ClipRef Get(SynthSound sound);
  /// Sound by its name ("GlassBreak"), or nullopt.
  static std::optional<SynthSound> Find(std::string_view name);
  /// Drops every cached clip (the clips live on while something still plays them).
  static void ClearCache();
};

}  // namespace game
