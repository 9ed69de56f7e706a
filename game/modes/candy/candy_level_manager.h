// CandyLevelManager: the candy level controller — the row of tin boxes, the shapes drawn from, the
// camera poses, the clock length and the help offers, the result and its show (the guard's shot or
// the candy held up).
#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/game_layers.h"
#include "eng/audio/audio_clip.h"
#include "eng/core/handle.h"
#include "eng/core/math.h"
#include "eng/core/templates.h"
#include "eng/physics/layer_mask.h"
#include "eng/routine/routine.h"
#include "flow/level_manager.h"
#include "modes/candy/candy_piece.h"

namespace eng {
class AudioSource;
class Button;
class Object;
class Text;
class Transform;
}  // namespace eng

namespace game {

class Candy;
class CandyCharacter;
class CandyInGameAction;
class CandyPreparationAction;
class CandyReviveAction;
class CuttingKnife;
class Soldier;
struct CandyModel;

/// One shape the level may draw: the template a copy is made from and the record a revive repairs from
/// (both live for the process).
struct CandyTemplate {
  const eng::Template* candy = nullptr;
  const CandyModel* model = nullptr;
};

/// Loss: an inside piece cracks, or the clock runs out. Win: every outside piece cracked. The inside
/// flag is read first, so a frame that cracks both loses. The result is decided once; the in-game
/// action then leaves its state (its exit runs once) and the level shows the result.
class CandyLevelManager : public LevelManager {
 public:
  static constexpr const char* kPlacementStart = "start_mode_candy";
  static constexpr const char* kPlacementMoreTime = "video_reward_get_more_time";
  /// A revive is offered while more than this is left on the clock, seconds.
  static constexpr float kReviveMinSeconds = 5.0f;
  /// Pauses of the result's show, seconds.
  static constexpr float kResultPause = 0.3f;
  static constexpr float kLoseAimSeconds = 1.5f;
  static constexpr float kShotToHitSeconds = 0.05f;
  static constexpr float kWinHoldSeconds = 0.5f;
  static constexpr float kHeadImpulse = 23.0f;
  /// The camera's move to the result pose, seconds.
  static constexpr float kZoomPoseSeconds = 0.5f;

  CandyLevelManager();
  ~CandyLevelManager() override;
  std::string TypeName() const override { return "CandyLevelManager"; }

  /// The current level manager when it is a candy one, else null.
  static CandyLevelManager* Instance();

  // [SECTION] Authored
  eng::Ref<CuttingKnife> knife;
  /// Length of the clock, seconds; doubles when extra time is granted.
  float totalGameTime = 45.0f;
  std::vector<CandyTemplate> candyTemplates;
  /// The tin boxes (each a root with a CandyLid and an "Obstacle" collider).
  std::vector<eng::Ref<eng::Object>> boxes;
  std::vector<eng::ClipRef> CandyBreakSounds;
  eng::ClipRef CandyCrackSound;
  eng::Ref<eng::AudioSource> BGMAudioSource;
  /// Camera poses: choosing, cutting (its local position and angles are an offset from the candy), result.
  eng::Ref<eng::Transform> cameraOnStart;
  eng::Ref<eng::Transform> cameraInGame;
  eng::Ref<eng::Transform> cameraEndGame;
  eng::Ref<CandyCharacter> player;
  eng::Ref<Soldier> soldier;
  eng::Ref<eng::Text> txtChooseBox;
  eng::Ref<eng::Text> txtTapToBreak;
  eng::Ref<eng::Text> txtClock;
  /// Extra-time offer (child 0 the video badge) and the lick offer (a CandyLick; child 1 its highlight).
  eng::Ref<eng::Button> btnTime;
  eng::Ref<eng::Button> btnLick;
  /// The chosen candy's local height in its box once it is lifted for cutting.
  float raiseHeight = 0.22f;
  /// Where a won candy sits on the character's head (head-local), and its scale there.
  eng::Vec3 candyOnHeadPosition{0.0f, 0.74f, 0.05f};
  eng::Vec3 candyOnHeadAngles{-75.0f, 180.0f, 0.0f};
  float candyOnHeadScale = 0.8f;

  // [SECTION] Properties
  float TotalGameTime() const { return totalGameTime; }
  /// The drawn shape and its copy in the chosen box (null before the choice).
  const CandyTemplate* DrawnTemplate() const;
  Candy* PickedCandy() const;
  CandyPreparationAction* PreparationAction() const { return candyPreparationAction_.get(); }
  CandyInGameAction* InGameAction() const { return candyInGameAction_.get(); }
  CandyReviveAction* ReviveAction() const { return candyReviveAction_.get(); }
  /// The main camera (the game manager's, else the scene's); null without one.
  eng::Transform* MainCameraTransform() const;

  // [SECTION] Level contract
  LevelResult UpdateGameState() override;
  bool IsRevivable() override;
  /// The candy game's help offers cost a video.
  bool NeedToWatchAds() const;
  /// Records a result and starts its show (nothing when one is already being shown).
  void SetResult(LevelResult result);
  /// Time out: a loss.
  void OnTimeOver();
  /// The extra-time offer pressed; GrantExtraTime once the video (if any) has paid.
  void OnClickBtnTime();
  void GrantExtraTime();
  /// The result's show is running or has run.
  bool IsShowingResult() const { return resultShow_.IsRunning() || resultShown_; }
  void SetResultShown(bool shown) { resultShown_ = shown; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  eng::Routine OnLevelResultChange();

  /// Layer pairs that do not collide while the level is loaded: loose pieces pass through the intact
  /// ones and each other, and the needle's "Water" plane (a trigger only the rays look for) touches no
  /// piece; without that every intact piece's mesh would be tested against it every physics step.
  static constexpr std::array<std::pair<int, int>, 4> kLooseIgnores{{
      {CandyPiece::kCrackedLayer, layers::kObjects},
      {CandyPiece::kCrackedLayer, CandyPiece::kCrackedLayer},
      {eng::layers::kWater, layers::kObjects},
      {eng::layers::kWater, CandyPiece::kCrackedLayer},
  }};

  std::unique_ptr<CandyPreparationAction> candyPreparationAction_;
  std::unique_ptr<CandyInGameAction> candyInGameAction_;
  std::unique_ptr<CandyReviveAction> candyReviveAction_;
  eng::RoutineHandle resultShow_;
  bool resultShown_ = false;
  std::array<bool, kLooseIgnores.size()> looseIgnoredBefore_{};
};

}  // namespace game
