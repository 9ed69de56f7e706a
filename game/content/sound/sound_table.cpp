// Which sound fills each slot of the clip table.
#include "content/sound/sound_table.h"

#include "content/sound/music_loops.h"
#include "content/sound/synth_bank.h"

namespace game {
namespace {

// The bank hands out one shared clip per sound, so filling a slot renders nothing: the samples
// wait until something reads them. SynthBank::Get is for the main thread only, which binds
// MakeSoundData as well.
eng::ClipRef Bank(game::SynthSound sound) {
  return game::SynthBank::Get(sound);
}

// The loop is captured by value because the callable outlives this call and runs on first play.
// The length comes from InfoOf, so it can be asked for without rendering the music.
LazyClip Music(MusicLoop loop) {
  return LazyClip([loop] { return MusicLoopClip(loop); }, InfoOf(loop).seconds);
}

}  // namespace

// Each call builds a new table, but its effect slots refer to the bank's shared clips, so two
// tables hold the same effects unless SynthBank::ClearCache ran between them.
SoundData MakeSoundData() {
  using S = game::SynthSound;
  SoundData d;
  d.AudioClickBtn = Bank(S::Click);
  d.AudioFootStep = Bank(S::Footstep);
  d.AudioReward = Bank(S::Reward);
  d.AudioSpinWheel = Bank(S::SpinWheel);
  d.AudioWin = Bank(S::JingleWin);
  d.AudioLose = Bank(S::JingleLose);
  d.AudioPuddleFall = Bank(S::PuddleFall);
  // Tick is a one-shot in the bank, while TickFast and TickFaster below are one-second loops.
  d.AudioClockTick = Bank(S::Tick);
  d.AudioRewardClick = Bank(S::RewardClick);
  d.AudioClockTickFast = Bank(S::TickFast);
  d.AudioClockTickFaster = Bank(S::TickFaster);
  d.AudioTimeOver = Bank(S::TimeOver);
  d.AudioMoreTime = Bank(S::MoreTime);
  d.AudiosLobby = {Music(MusicLoop::Lobby1), Music(MusicLoop::Lobby2)};
  // Index 0 is the level music chosen by index only; index 4 is the tug of war's.
  d.AudioBgs = {Music(MusicLoop::Game0), Music(MusicLoop::Game1), Music(MusicLoop::Game2),
                Music(MusicLoop::Game3), Music(MusicLoop::Tug)};
  d.AudioOverTime = Bank(S::OverTime);
  d.AudioMineExplode = Bank(S::MineExplode);
  d.PushFall = Bank(S::PushFall);
  d.Push = Bank(S::Push);
  d.SawHit = Bank(S::SawHit);
  d.KnifePickedUp = Bank(S::KnifePickedUp);
  d.KnifeAttack = Bank(S::KnifeAttack);
  d.SpikeDown = Bank(S::SpikeDown);
  d.SpikeUp = Bank(S::SpikeUp);
  d.GlassBreak = Bank(S::GlassBreak);
  d.GlassLanding = Bank(S::GlassLanding);
  d.Jump = Bank(S::Jump);
  d.AudioTugging = Bank(S::Tugging);
  d.AudioTugWin = Bank(S::TugWin);
  d.AudioTapTug = Bank(S::TapTug);
  d.AudioSlap = Bank(S::Slap);
  d.AudioPowerClick = Bank(S::PowerClick);
  d.AudioMarbleThrow = Bank(S::MarbleThrow);
  d.AudioMarbleLanding = Bank(S::MarbleLanding);
  d.AudioPlayerFalls = {Bank(S::PlayerFall1), Bank(S::PlayerFall2)};
  d.AudioPlayerDie = {Bank(S::PlayerDie1), Bank(S::PlayerDie2)};
  d.ListAudioCollects = {Bank(S::Coin), Bank(S::CollectSpeed)};
  d.BreakableObjectSounds = {Bank(S::BreakMetal), Bank(S::BreakWood), Bank(S::BreakRock)};
  d.HitBedSound = Bank(S::HitBed);
  d.CoffinTheme = Music(MusicLoop::Coffin);
  return d;
}

}  // namespace game
