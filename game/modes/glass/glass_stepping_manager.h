// GlassSteppingManager: the glass-bridge level — row count and clock from the stored progress, the
// hint before play, the bots released one by one, win, loss, time-out, more time and the revive.
#pragma once

#include <memory>
#include <string>

#include "eng/core/handle.h"
#include "flow/level_manager.h"

namespace eng {
class Button;
class RectTransform;
class Text;
class Transform;
}  // namespace eng

namespace game {

class GSGlassBreaker;
class GSPlayer;
class GSSolider;
class GlassBridge;
class GlassSteppingInGameAction;
class GlassSteppingPreparationAction;
class GlassSteppingReviveAction;

/// Win: the player starts its finish dance. Loss: the player falls (1 s later), or time runs out while
/// it is still on the bridge. A player that reached the platform before time ran out still wins when
/// it starts its dance, even within the second after; the level is never left undecided.
class GlassSteppingManager : public LevelManager {
 public:
  GlassSteppingManager();
  ~GlassSteppingManager() override;
  std::string TypeName() const override { return "GlassSteppingManager"; }

  /// Level duration added per row above the fewest, seconds.
  static constexpr float kSecondsPerExtraRow = 5.0f;
  /// The revive is offered with more than this many seconds left.
  static constexpr float kReviveMinSeconds = 5.0f;

  /// The current level manager when it is a glass one, else null.
  static GlassSteppingManager* Instance();
  /// Help offers cost a video once a glass level has ended or been left.
  static bool NeedToWatchAds();
  /// The stored row count after a win with `rows` before it: one more, back to `minGlass` + 1 past
  /// `maxGlass`.
  static int NextGlassCount(int rows, int minGlass, int maxGlass);
  /// The stored row count ("GlassCount"), `fallback` when none is stored or there is no store.
  static int StoredGlassCount(int fallback);

  // [SECTION] Authored
  eng::Ref<eng::Button> btnTime;
  eng::Ref<eng::Text> tapToPlayText;
  eng::Ref<eng::Text> txtClock;
  eng::Ref<GSGlassBreaker> glassBreaker;
  eng::Ref<eng::RectTransform> tips;
  int minGlass = 5;
  int maxGlass = 10;
  float botDelayRunTime = 2.0f;
  float gameDuration = 60.0f;
  eng::Ref<GlassBridge> glassBridge;
  eng::Ref<eng::Transform> cameraStartPosition;
  eng::Ref<GSSolider> solider;

  // [SECTION] Properties
  GlassBridge* GetGlassBridge() const;
  /// Seconds left on the clock (0 before play).
  float GameTimeCountDown() const;
  int GlassCount() const { return glassCount_; }
  /// The level duration T of this load (before any added time).
  float LevelDuration() const { return levelDuration_; }
  /// The level's player, alive or fallen (null once it is gone).
  GSPlayer* GSPlayerRef() const;
  GlassSteppingPreparationAction* PreparationAction() const { return preparationAction_.get(); }
  GlassSteppingInGameAction* InGameAction() const { return inGameAction_.get(); }
  GlassSteppingReviveAction* ReviveAction() const { return reviveAction_.get(); }
  /// The main camera (the game manager's, else the scene's); null without one.
  eng::Transform* MainCameraTransform() const;

  // [SECTION] Level contract
  void Register(Character* character) override;
  /// Called once, when the clock reaches zero.
  LevelResult UpdateGameState() override;
  bool IsRevivable() override;
  void EndGame(LevelResult result) override;
  void OnClickBtnTime();
  /// More time: the level duration once more on the clock (once per load).
  void GrantMoreTime();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnPlayerDance();
  void OnPlayerDie();
  void SlideHelps(float x);

  std::unique_ptr<GlassSteppingPreparationAction> preparationAction_;
  std::unique_ptr<GlassSteppingInGameAction> inGameAction_;
  std::unique_ptr<GlassSteppingReviveAction> reviveAction_;
  eng::Ref<GSPlayer> gsPlayer_;
  int glassCount_ = 5;
  float levelDuration_ = 60.0f;
  /// The time-out found the player already on its way over the finish: its dance still wins.
  bool finishedBeforeTimeOut_ = false;
};

}  // namespace game
