// LevelMarbleManager: the marble level controller — the throwing point and its random curve, the
// target circle, the flick that becomes a throw, the clock, the live counter, the end-of-attempt count
// and its show (the guard's shot or the win), the helps and the revive.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "eng/core/curve.h"
#include "eng/core/handle.h"
#include "eng/core/math.h"
#include "eng/routine/routine.h"
#include "eng/tween/tween.h"
#include "flow/countdown_clock.h"
#include "flow/level_manager.h"

namespace eng {
class Button;
class Camera;
class Object;
class Text;
class Transform;
struct Template;
}  // namespace eng

namespace game {

class CandyCharacter;
class DataColor;
class Marble;
class MarbleIngameAction;
class MarblePrestartAction;
class MarbleReviveAction;
class Soldier;
class UiMarble;

/// An attempt starts with three marbles of distinct colours (up to five with the more-marbles help)
/// and the full clock. It ends with the last throw or at time-out; 3 s (2 s) later every thrown
/// marble is stopped where it is and those inside the circle are counted — marbles of earlier
/// attempts of the same level load included. At least `marblesTarget` inside wins.
class LevelMarbleManager : public LevelManager {
 public:
  static constexpr const char* kPlacementStart = "start_mode_marble";
  static constexpr const char* kPlacementMoreTime = "video_reward_get_more_time";
  static constexpr const char* kPlacementMoreMarbles = "video_reward_get_more_marbles";
  /// Marbles an attempt starts with, and the most the more-marbles help can give.
  static constexpr int kStartMarbles = 3;
  static constexpr int kMostMarbles = 5;
  static constexpr int kMostTarget = 3;
  /// Waits before the count: after the last throw, after time-out, seconds.
  static constexpr float kCheckAfterLastThrow = 3.0f;
  static constexpr float kCheckAfterTimeOut = 2.0f;
  /// Pauses and pushes of the result's show.
  static constexpr float kCameraMoveSeconds = 0.5f;
  static constexpr float kLoseAimSeconds = 1.5f;
  static constexpr float kShotToHitSeconds = 0.05f;
  static constexpr float kWinHoldSeconds = 0.5f;
  static constexpr float kHeadImpulse = 23.0f;
  /// Slides of the more-marbles offer: in, out, seconds.
  static constexpr float kOfferSlideInSeconds = 0.2f;
  static constexpr float kOfferSlideOutSeconds = 0.3f;

  LevelMarbleManager();
  ~LevelMarbleManager() override;
  std::string TypeName() const override { return "LevelMarbleManager"; }

  /// The current level manager when it is a marble one, else null.
  static LevelMarbleManager* Instance();

  // [SECTION] Authored
  /// Maps a uniform draw in [0, 1] to the world x of the throwing point for the next marble.
  eng::Curve marbleHorizontalPositionRandomCurve;
  const eng::Template* prefabMarble = nullptr;
  /// The throwing point: thrown marbles start at its position; its object carries the waiting marble.
  eng::Ref<eng::Transform> transPosStart;
  eng::Ref<Marble> marbleStart;
  eng::Ref<eng::Transform> transTarget;
  float radiusTarget = 0.6f;
  /// The camera that turns screen points into rays (the main camera when unset).
  eng::Ref<eng::Camera> mainCamera;
  /// Layers the aiming ray may hit (the ground of the throwing area).
  uint32_t layerMark = 1u;
  eng::Ref<eng::Object> ObjTut;
  eng::Ref<::game::UiMarble> UiMarble;
  eng::Ref<eng::Text> txtTime;
  /// Length of the clock, and what the more-time help adds, seconds.
  float gameCountDownTime = 30.0f;
  eng::Ref<eng::Text> txtTarget;
  eng::Ref<eng::Text> txtTargetFinished;
  /// Child 0 of each is its video badge.
  eng::Ref<eng::Button> btnGetMoreMarbles;
  eng::Ref<eng::Button> btnTime;
  eng::Ref<eng::Transform> transCameraMain;
  eng::Ref<eng::Transform> transCameraEndgameLose;
  eng::Ref<Soldier> soldier;
  eng::Ref<CandyCharacter> player;
  /// The physics gravity's y while the level is loaded.
  float gravity = -20.0f;
  eng::Ref<DataColor> DataMarble;
  eng::Ref<eng::Object> ObjUiMarble;
  /// Marbles lying about the yard (coloured from the colours this attempt does not use).
  std::vector<eng::Ref<Marble>> ListMarbleInScenes;

  // [SECTION] State
  /// Throw vector of the last throw (release point minus press point on the ground).
  eng::Vec3 direction{0.0f};
  /// Where the current aim began on the ground; empty while no aim is in progress.
  std::optional<eng::Vec3> posStartShoot;
  eng::Vec3 posEndShoot{0.0f};
  /// Marbles still to throw; 0 once the attempt is over (no input is taken then).
  int currentNumberMarble = 5;
  int indexMarble = 0;
  bool IsWin = false;
  /// Every marble thrown since the level loaded (a revive keeps them).
  std::vector<eng::Ref<Marble>> listMarbleThrow;
  std::vector<int> listIdMarblesSelected;
  std::vector<int> listIdMarbles{0, 1, 2, 3, 4, 5, 6};
  /// Marbles an attempt (or a reset) starts with.
  int numerMarble = kStartMarbles;
  bool isFirst = false;
  /// Marbles inside the circle at the count (the win screen pays for each beyond the first).
  int NumberMarblePass = 0;
  int marblesTarget = 1;
  /// The most resting marbles inside the circle the counter has shown; never lowered.
  int numberMarblePassUi = 0;

  // [SECTION] Properties
  float TimeToPlay() const { return clock_.Seconds(); }
  void SetTimeToPlay(float seconds) { clock_.SetSeconds(seconds); }
  const CountdownClock& Clock() const { return clock_; }
  MarblePrestartAction* PrepareAction() const { return prepareAction_.get(); }
  MarbleIngameAction* InGameAction() const { return inGameAction_.get(); }
  MarbleReviveAction* ReviveAction() const { return reviveAction_.get(); }
  /// The main camera (the game manager's, else the scene's); null without one.
  eng::Transform* MainCameraTransform() const;
  /// The camera rays are cast from: `mainCamera`, else the main camera.
  eng::Camera* AimCamera() const;
  /// The end-of-attempt count is waiting or its show is running.
  bool IsCheckingFinished() const { return checkFinished_.IsRunning(); }

  // [SECTION] Level contract
  /// Not used: the end-of-attempt count decides.
  LevelResult UpdateGameState() override { return result_; }
  /// A revive is offered once a marble has been thrown this level load.
  bool IsRevivable() override { return !listMarbleThrow.empty(); }
  /// The helps cost a video once a marble level has ended or been left.
  bool NeedToWatchAds() const;

  // [SECTION] Play
  /// The play pose of the camera.
  void SetPosCamStart();
  /// Once on creation: the stored target, three marbles of distinct colours, the strip and the counter.
  void SetupLevel();
  /// A fresh attempt (a revive or more marbles): player back, full clock, `numerMarble` new colours;
  /// thrown marbles, the counter and the target stay.
  void Reset();
  /// One frame of preparation or play: input, clock and counter.
  void OnUpdateInGame();
  /// The aim and release of one frame.
  void CheckThrowMarble();
  /// Throws the waiting marble along `dir` (not normalised) and readies the next one or ends the
  /// attempt. Nothing when no marble is left.
  void ThrowMarble(const eng::Vec3& dir);
  /// Counts the clock down one frame; false once it is at zero.
  bool UpdateTime();
  /// Raises the counter when more resting marbles lie inside the circle than it shows.
  void UpdateUiTarget();
  /// Strictly within radiusTarget of the circle's centre.
  bool IsHitTarget(const eng::Vec3& position) const;
  /// Resting thrown marbles inside the circle now.
  int CountRestingInside() const;

  // [SECTION] Helps
  void OnClickBtnTime();
  void GrantMoreTime();
  void WatchAdMoreMarble();
  void AddMoreMarbles();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  /// Draws `currentNumberMarble` distinct colours from a full pool.
  void PickColours();
  void MoveThrowingPoint();
  /// Sends both offers off screen and starts the count after `timeDelay`.
  void EndAttempt(float timeDelay);
  eng::Routine IEWaitCheckFinished(float timeDelay);

  std::unique_ptr<MarblePrestartAction> prepareAction_;
  std::unique_ptr<MarbleIngameAction> inGameAction_;
  std::unique_ptr<MarbleReviveAction> reviveAction_;
  CountdownClock clock_;
  eng::Tween btnGetMarblesTween;
  eng::RoutineHandle checkFinished_;
  eng::Vec3 globalGravity_{0.0f};
  bool touchBeganOnUi_ = false;
  bool gravitySet_ = false;
};

}  // namespace game
