// LevelPaperHitController: the paper-hit level — a row of guards, each with a red paper in front; two
// taps per throw (the wandering point inside its window, the sweeping power inside its zone), the flip
// and the slap or the guard's shot, one clock over all guards, and the two helps.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "eng/core/color.h"
#include "eng/core/handle.h"
#include "eng/core/math.h"
#include "eng/ui/text.h"
#include "flow/countdown_clock.h"
#include "flow/level_manager.h"

namespace eng {
class Button;
class Object;
class RectTransform;
class Transform;
class UIImage;
}  // namespace eng

namespace game {

class CharacterPaperHit;
class ForceBarPaper;
class PaperEndGameAction;
class PaperInGameAction;
class PaperPrepareAction;
class SoldierPaper;

/// The sub-state of one throw.
enum class IngameState : int { TAP_REGION_SAFE = 0, TAP_POWER = 1, ACTION_HIT_PAPER = 2 };
/// The point's four directions, in the order of the draw.
enum class TypeSide : int { LEFT = 0, RIGHT = 1, BOTTOM = 2, TOP = 3 };

/// Whether the point at `pos` (relative to the crosshair's centre) is inside the window: both axes
/// within -window..window, the edges included.
bool IsPointInWindow(eng::Vec2 pos, float window);

class LevelPaperHitController : public LevelManager {
 public:
  /// Half the aiming window, UI units.
  static constexpr float kWindow = 200.0f;
  static constexpr float kExtraSeconds = 25.0f;
  static constexpr float kOnScreenX = 0.0f;
  static constexpr float kOffScreenX = 145.0f;
  static constexpr float kSlideSeconds = 0.1f;
  /// The outcome shows this long after the throw starts.
  static constexpr float kOutcomeDelay = 1.5f;
  /// The point's leg never gets shorter than this, and starts over at the stored default.
  static constexpr float kDefaultTimeMovePoint = 0.5f;
  /// Ratios below this start over at full width.
  static constexpr float kMinRatio = 0.5f;

  LevelPaperHitController();
  ~LevelPaperHitController() override;
  std::string TypeName() const override { return "LevelPaperHitController"; }

  static LevelPaperHitController* Instance();

  // [SECTION] Authored
  eng::Ref<eng::RectTransform> paperSlapRectTransform;
  eng::Ref<eng::Button> btnTime;
  eng::Ref<eng::RectTransform> rectPointToHit;
  eng::Ref<eng::UIImage> imgPoint;
  /// The window and its caption around the point; shown and hidden with it.
  eng::Ref<eng::Object> crosshair;
  /// The point's look inside the window and outside it.
  std::array<eng::Color, 2> pointColors{eng::Color::FromHex(0x34C759), eng::Color::FromHex(0xFF3B5C)};
  float offsetMovePointToHit = 420.0f;
  eng::Ref<ForceBarPaper> uiForebarPlayer;
  bool isHitSucceed = false;
  bool isPowerSucceed = false;
  eng::Ref<eng::Transform> TransCameraPrestart;
  std::vector<eng::Ref<eng::Transform>> TransCameraTopDown;
  std::vector<eng::Ref<eng::Transform>> TransCameraHitPaper;
  std::vector<eng::Ref<eng::Transform>> TransCameraEndGameLose;
  std::vector<eng::Ref<eng::Object>> ListObjPaperReds;
  std::vector<eng::Ref<eng::Transform>> ListTransPosPlayers;
  IngameState CurrentIngameState = IngameState::TAP_REGION_SAFE;
  eng::Ref<CharacterPaperHit> paperCharacter;
  std::vector<eng::Ref<SoldierPaper>> soldiers;
  eng::Ref<eng::Object> ObjTextTapToPlay;
  eng::Ref<eng::Text> txtTime;
  float gameCountDownTime = 40.0f;
  eng::Ref<eng::Object> ObjTextTime;
  float RatioUpDiffLevel = 0.1f;
  float timeMovePoint = kDefaultTimeMovePoint;
  float minTimeMove = 0.25f;
  int CurrentIndexSoldier = 0;
  bool SkipSlap = false;
  /// World x the player runs to before the slap.
  float slapX = 0.5f;

  // [SECTION] Properties
  bool IsWin() const { return isPowerSucceed && isHitSucceed; }
  bool IsTimeUp() const { return timeUp_; }
  const CountdownClock& Clock() const { return clock_; }
  float GameCountDownTime() const { return clock_.Seconds(); }
  void SetGameCountDownTime(float seconds) { clock_.SetSeconds(seconds); }
  SoldierPaper* CurrentSoldier() const;
  eng::Object* CurrentPaperRed() const;
  eng::Vec2 PointPosition() const;
  bool NeedToWatchAds() const;

  // [SECTION] Level contract
  bool IsRevivable() override { return false; }
  LevelResult UpdateGameState() override { return result_; }
  /// A throw begins: the point wanders, the bar is set up, the slap help slides in.
  void StartLevel() override;

  // [SECTION] A throw
  void MovePointToHit();
  void OnCheckPlayerTapPaper();
  void OnCheckPlayerTapPower();
  void OnStartActionPlayerHit();
  void ActionSlap();
  void NextSoldier();
  /// The slap landed (from the player's animation) on the guard just left.
  void SoldierHit();
  void EndGameWin();
  void OnUpdateTimeIngame();
  bool UpdateTime();
  /// The throw is made for the player and succeeds (time up, or the paper-slap help).
  void ForceThrow();
  /// After a good throw: the zone narrows and the point quickens, both stored.
  void StepDifficulty();
  void OnClickBtnTime();
  void GrantExtraTime();
  /// Moves and turns the main camera to `pose` in `seconds` each; `done` when the turn ends.
  void MoveCamera(eng::Transform* pose, float seconds, std::function<void()> done = {});
  eng::Transform* MainCameraTransform() const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  /// A new touch that is not on the display.
  static bool TouchBegan();
  void SlideSlap(float x);
  void ShowAim(bool shown);
  void WaitFinished();
  void Lose();
  template <typename F>
  void After(float seconds, F&& f);

  std::unique_ptr<PaperInGameAction> inGameAction_;
  std::unique_ptr<PaperPrepareAction> prepareAction_;
  std::unique_ptr<PaperEndGameAction> endGamelAction_;
  CountdownClock clock_;
  bool timeUp_ = false;
};

}  // namespace game
