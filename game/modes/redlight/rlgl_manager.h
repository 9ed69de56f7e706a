// RLGLManager: the red-light level controller — its actions on the shared game states, the player and
// camera set-up, win and loss, the finishing order and crown, extra time and the revive.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "eng/audio/audio_clip.h"
#include "eng/core/handle.h"
#include "eng/core/math.h"
#include "eng/core/templates.h"
#include "flow/level_manager.h"
#include "modes/redlight/rlgl_rule.h"

namespace eng {
class AudioSource;
class Button;
class Object;
class RectTransform;
class Text;
class TextMesh;
class Transform;
class UIImage;
}  // namespace eng

namespace game {

class CameraController;
class Doll;
class RLGLAction;
class RLGLCharacter;
class RLGLEndGameAction;
class RLGLPlayer;
class RLGLPreparationAction;
class RLGLReviveAction;
class RedLightGreenLight;

/// One per red-light scene, created before its contestants (they register with it on creation).
/// Win: the player crosses the finish line alive. Loss: the player dies. The result is decided once.
///
/// The doll may be removed during play (blown up); every later use — the cycle, the time-out kills,
/// the win screen's and the end of the end-game state's song volume — works on without it: the
/// doll's one-shot audio source and its blood effect are kept here from creation.
/// Shows or hides a light banner with its lamp and label, so nothing of it is left over the end screens.
void SetLightBannerShown(eng::UIImage* banner, bool shown);

class RLGLManager : public LevelManager {
 public:
  RLGLManager();
  ~RLGLManager() override;
  std::string TypeName() const override { return "RLGLManager"; }

  /// The current level manager when it is a red-light one, else null.
  static RLGLManager* Instance();

  // [SECTION] Authored fields
  bool isRandomPlayerPosition = true;
  RLGLRule rule;
  eng::Ref<Doll> doll;
  /// The big clock on the field.
  eng::Ref<eng::TextMesh> txtTime;
  /// The on-screen clock.
  eng::Ref<eng::Text> txtTimeUGUI;
  /// Contestants alive.
  eng::Ref<eng::Text> alivePlayerCountUGUI;
  /// Its z is the finish line.
  eng::Ref<eng::Transform> finishLine;
  eng::Ref<eng::UIImage> imgRedLight;
  eng::Ref<eng::UIImage> imgGreenLight;
  eng::Ref<RedLightGreenLight> redLightGreenLight;
  /// The player spawned on a revive.
  const eng::Template* playerTemplate = nullptr;
  /// Extra-time offer; its first child is the video icon.
  eng::Ref<eng::Button> btnTime;
  /// Reveals the doll-explosion offer.
  eng::Ref<eng::Button> btnNoThanks;
  /// The power-up offers shown before play (hidden when play starts).
  eng::Ref<eng::Object> powerUpPanel;
  /// The doll-explosion button's rectangle (its second child is a highlight circle); the offer's own
  /// component lives on the same object.
  eng::Ref<eng::RectTransform> dollExplosion;

  // [SECTION] Properties
  float FinishLineZ() const;
  RLGLRule& Rule() { return rule; }
  bool IsRedLight() const;
  float StateCountDownTime() const;
  /// The level's player (null when none lives).
  RLGLPlayer* Player() const;
  int LevelDifficulty() const { return levelDifficulty_; }
  /// The doll (null once it is gone).
  Doll* GetDoll() const;
  RLGLCharacter* TopCharacter() const;
  /// Contestants in the order they became safe (entries turn null once removed).
  const std::vector<eng::Ref<RLGLCharacter>>& ReachedFinishLineRank() const { return reachedFinishLineRank_; }
  const eng::Vec3& PlayerDeadPos() const { return playerDeadPos_; }
  /// Length of the doll's `Rotation` clip, seconds (kept from creation).
  float RotationClipLength() const { return rotationClipLength_; }
  /// The doll's one-shot audio source, alive as long as the doll's object (the component may be gone).
  eng::AudioSource* DollSingSource() const;
  RLGLAction* Action() const { return rlglAction_.get(); }
  RLGLPreparationAction* PreparationAction() const { return rlglPreparationAction_.get(); }
  RLGLEndGameAction* EndGameAction() const { return rlglEndGameAction_.get(); }
  RLGLReviveAction* ReviveAction() const { return rlglReviveAction_.get(); }

  // [SECTION] Level contract
  bool IsRevivable() override;
  void Register(Character* character) override;
  LevelResult UpdateGameState() override;
  void EndGame(LevelResult levelResult) override;
  void OnEndGameExit() override;
  /// True once this game has ended at least once (help offers then cost a video).
  bool NeedToWatchAds() const;
  void OnPlayerSafeStateChanged(RLGLCharacter* character, bool isSafe);
  /// Places the main camera behind the player; the joystick comes on when it is placed.
  void SetUpCamera();
  /// Whether the main camera's controller follows the player.
  void SetCameraFollowing(bool following);
  bool IsCameraFollowing() const;
  /// The main camera (the game manager's, else the scene's main camera); null without one.
  eng::Transform* MainCameraTransform() const;
  /// The extra-time offer: the clock gains the rule's time, which then doubles (once per load).
  void OnClickBtnTime();
  void GrantExtraTime();
  void OnClickBtnNoThanks();
  /// Time-out: one unsafe contestant dies (through the doll, or without it once it is gone).
  void KillOneUnsafeAtTimeOut();
  /// A freshly revived player became the level's player.
  void SetRevivedPlayer(RLGLPlayer* player);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void UpdateLeader();
  CameraController* CameraRig() const;

  std::unique_ptr<RLGLAction> rlglAction_;
  std::unique_ptr<RLGLPreparationAction> rlglPreparationAction_;
  std::unique_ptr<RLGLReviveAction> rlglReviveAction_;
  std::unique_ptr<RLGLEndGameAction> rlglEndGameAction_;
  int levelDifficulty_ = 1;
  eng::Vec3 playerDeadPos_{0.0f};
  eng::Ref<RLGLCharacter> topCharacter_;
  std::vector<eng::Ref<RLGLCharacter>> reachedFinishLineRank_;
  float rotationClipLength_ = 0.0f;
  eng::Ref<eng::AudioSource> dollSing_;
  eng::ClipRef dollShootClip_;
  const eng::Template* dollBlood_ = nullptr;
  eng::Ref<eng::Object> dollObject_;
};

}  // namespace game
