// NTFManager: the night-time fight — the position swap and camera at the start, the power-up choice,
// the result on every death, the guards at time-out, the stored difficulty and survivor count, more
// time, the snap and the revive.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "eng/core/handle.h"
#include "eng/core/templates.h"
#include "flow/level_manager.h"

namespace eng {
class AudioSource;
class Button;
class Object;
class Text;
class Transform;
}  // namespace eng

namespace game {

class NTFEndGameAction;
class NTFInGameAction;
class NTFKiller;
class NTFPlayer;
class NTFPreparationAction;
class NTFReviveAction;
class NTFSnap;

/// Win: the player is the only one left while time remains. Loss: the player dies. At time-out the
/// guards shoot everyone left, so the level ends in a loss.
class NTFManager : public LevelManager {
 public:
  NTFManager();
  ~NTFManager() override;
  std::string TypeName() const override { return "NTFManager"; }

  static constexpr float kReviveMinSeconds = 5.0f;
  /// Difficulties run 0..kMaxDifficulty, then wrap to 0.
  static constexpr int kMaxDifficulty = 10;

  static NTFManager* Instance();
  static bool NeedToWatchAds();
  /// The stored difficulty after a win at `difficulty`.
  static int NextDifficulty(int difficulty);
  /// The index of the contestant the player swaps places with: any but the last of `others`; 0 with
  /// one or two others (never a draw from an empty range). -1 without others.
  static int SwapIndex(int others);

  // [SECTION] Authored
  float gameTime = 60.0f;
  eng::Ref<eng::Text> txtTime;
  eng::Ref<eng::Text> txtKillThemAll;
  eng::Ref<eng::Text> txtKillCount;
  eng::Ref<eng::Button> btnClosePowerUp;
  eng::Ref<eng::Button> btnTime;
  eng::Ref<NTFSnap> ntfSnap;
  eng::Ref<eng::AudioSource> bgm;
  eng::Ref<eng::Transform> cameraTransform;
  const eng::Template* playerPrefab = nullptr;
  eng::Ref<NTFKiller> killer;
  /// The power-up panel (hidden with the first choice or the close button).
  eng::Ref<eng::Object> powerUpPanel;

  // [SECTION] Properties
  NTFKiller* Killer() const;
  NTFSnap* NtfSnap() const;
  NTFPlayer* Player() const;
  /// The last player that fell (null once its object is gone).
  NTFPlayer* FallenPlayer() const;
  int LevelDifficulty() const { return levelDifficulty_; }
  NTFInGameAction* InGameAction() const { return inGameAction_.get(); }
  float GameCountDownTime() const;
  eng::Transform* MainCameraTransform() const;

  // [SECTION] Level contract
  void Register(Character* character) override;
  void Unregister(Character* character) override;
  LevelResult UpdateGameState() override;
  void EndGame(LevelResult result) override;
  bool IsRevivable() override;
  void SetUpCamera();
  void OnClickBtnTime();
  void GrantMoreTime();
  void OnClickClosePowerUp();
  /// Slides the more-time and snap buttons in and shows the snap's focus circle.
  void ShowHelps();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  std::unique_ptr<NTFPreparationAction> preparationAction_;
  std::unique_ptr<NTFInGameAction> inGameAction_;
  std::unique_ptr<NTFEndGameAction> endGameAction_;
  std::unique_ptr<NTFReviveAction> reviveAction_;
  int levelDifficulty_ = 0;
  eng::Ref<NTFPlayer> fallenPlayer_;
};

}  // namespace game
