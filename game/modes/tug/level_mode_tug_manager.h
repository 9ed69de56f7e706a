// LevelModeTugManager: the tug-of-war level — two teams on a rope over a gap, the force bar the player
// keeps in its zone by tapping, falls over the edges, the clock, the helps and the difficulty cycle.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "eng/core/handle.h"
#include "eng/core/math.h"
#include "eng/ui/text.h"
#include "flow/countdown_clock.h"
#include "flow/level_manager.h"

namespace eng {
class AudioSource;
class Button;
class Object;
class RectTransform;
class Text;
class Transform;
}  // namespace eng

namespace game {

class CameraFollow;
class CharacterTug;
class TugEndGameAction;
class TugInGameAction;
class TugPrepareAction;
class TugFreeze;
class UiChoosePosition;
class UiForceBar;

/// Win: every opponent has fallen, or the clock ends with the rope on the player's side (z > 0).
/// Loss: the player falls, the whole team falls, or the clock ends with the rope at z <= 0. The result
/// is decided once; later falls change nothing. No revive.
class LevelModeTugManager : public LevelManager {
 public:
  /// The team member the player becomes with the position offer, and the one the camera then follows.
  static constexpr int kOfferedMember = 9;
  static constexpr int kOfferedCameraMember = 3;
  /// The player's member in the first tug game ever, and afterwards.
  static constexpr int kFirstGameMember = 2;
  static constexpr int kLaterGameMember = 0;
  /// Seconds the extra-time offer adds.
  static constexpr float kExtraSeconds = 25.0f;
  /// Where the rope is pulled at the end, and how long that takes.
  static constexpr float kEndRopeZ = 30.0f;
  static constexpr float kEndRopeSeconds = 1.0f;
  /// Anchored x of the helps once they leave the screen.
  static constexpr float kOffScreenX = 145.0f;

  LevelModeTugManager();
  ~LevelModeTugManager() override;
  std::string TypeName() const override { return "LevelModeTugManager"; }

  /// The current level manager when it is a tug one, else null.
  static LevelModeTugManager* Instance();

  // [SECTION] Authored
  eng::Ref<eng::Button> btnTime;
  eng::Ref<TugFreeze> tugFreeze;
  eng::Ref<UiForceBar> uiforceBar;
  /// Added to the fill every second (negative: it drains).
  float speedDown = -0.2f;
  /// Added to the fill on each tap.
  float forcePlayer = 0.05f;
  /// Zone width at ratio 1, bar units; the current width is ratio x this.
  float offsetBaseSize = 200.0f;
  float OffsetDiffSize = 200.0f;
  /// Marker travel: marker x = fill x bound.
  float bound = 600.0f;
  eng::Ref<eng::RectTransform> rectTarget;
  /// The rope with both teams; its local z axis is the pulling axis (+z towards the player's side).
  eng::Ref<eng::Transform> transParentTug;
  /// Pulling speed per contestant, units/s.
  float forceTug = 0.06f;
  std::vector<eng::Ref<CharacterTug>> ListCharacterCompetitor;
  std::vector<eng::Ref<CharacterTug>> ListMineCharacter;
  int countCompetitor = 0;
  int countMineCharacter = 0;
  eng::Ref<eng::Object> objTapToTug;
  /// Vertical world gravity while the level is loaded.
  float gravity = -20.0f;
  eng::Ref<eng::Text> txtTime;
  eng::Ref<eng::Object> txtTapToTug;
  /// The clock's length, seconds.
  float gameCountDownTime = 45.0f;
  eng::Ref<eng::AudioSource> audioSourceTugging;
  eng::Ref<CameraFollow> cameFollow;
  eng::Ref<UiChoosePosition> uiChoosePosition;
  eng::Ref<eng::Transform> transCamFollow;
  eng::Ref<eng::Object> ObjNope;
  float PercentDiff = 0.1f;
  float MinPercentDiff = 0.2f;
  float speedBonusPlayer = 1.0f;
  float speedBonusCompetitor = 1.0f;
  bool IsFrozen = false;

  // [SECTION] Properties
  /// The opponents and team members still standing (live ones only).
  std::vector<CharacterTug*> Competitors() const;
  std::vector<CharacterTug*> MineCharacters() const;
  CharacterTug* PlayerTug() const;
  float RopeZ() const;
  float GameCountDownTime() const { return clock_.Seconds(); }
  /// Moves the clock to `seconds` (tests and tools; the alarms are not touched).
  void SetGameCountDownTime(float seconds) { clock_.SetSeconds(seconds); }
  const CountdownClock& Clock() const { return clock_; }
  /// The marker's bar x (fill x bound).
  float MarkerX() const;
  bool IsSafe() const { return safe_; }
  const eng::Vec3& GlobalGravity() const { return globalGravity; }
  TugPrepareAction* PrepareAction() const { return prepareAction_.get(); }

  // [SECTION] Level contract
  bool IsRevivable() override { return false; }
  LevelResult UpdateGameState() override { return result_; }
  /// Pulling starts: the bar shows, everybody takes hold.
  void StartLevel() override;
  void EndGame(LevelResult levelResult) override;

  // [SECTION] Flow
  bool NeedToWatchAds() const;
  /// Back to an undecided result.
  void SetupLevel();
  /// The player is member 2 in the first tug game ever, member 0 after a win; with `isForcePlayer`
  /// (the position offer) member 9.
  void SetupPlayer(bool isForcePlayer);
  void SetupPlayer(int pos, bool isForcePosPlayer);
  /// The position screen closed either way: the freeze offer's ring and the tap hint show.
  void OnPositionChosen();
  /// One frame of the pull (the in-game action calls it).
  void OnUpdateInGame();
  /// Marker, colours and the rope's slide for this frame.
  void CheckRealtimeResult();
  /// The clock: false once it has run out.
  bool UpdateTime();
  /// A contestant fell (ignored once the result is decided).
  void RemovePlayer(CharacterTug* character);
  void PlayAudioTugging();
  void StopAudioTugging();
  /// The chosen team dances; the clock goes.
  void SetAniVictory(bool isMine);
  void OnClickBtnTime();
  void GrantExtraTime();
  /// The zone width ratio after a win: one step down, back to 1 below the smallest.
  float NextRatio(float ratio) const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void PullRopeTo(float z, float delay, LevelResult result);

  std::unique_ptr<TugInGameAction> inGameAction_;
  std::unique_ptr<TugPrepareAction> prepareAction_;
  std::unique_ptr<TugEndGameAction> endGamelAction_;
  CountdownClock clock_;
  eng::Vec3 globalGravity{0.0f, -9.81f, 0.0f};
  bool gravitySet_ = false;
  bool safe_ = false;
};

}  // namespace game
