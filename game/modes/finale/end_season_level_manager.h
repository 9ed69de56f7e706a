// EndSeasonLevelManager: the season's closing ceremony — the survivors on stage, the season number,
// the prize per survivor, the receive button, and the card that leads into the next season.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "eng/audio/audio_clip.h"
#include "eng/core/handle.h"
#include "eng/core/math.h"
#include "flow/level_manager.h"

namespace eng {
class AudioSource;
class Button;
class Object;
class Text;
}  // namespace eng

namespace game {

class Character;
class EndPreparationAction;

class EndSeasonLevelManager : public LevelManager {
 public:
  EndSeasonLevelManager();
  ~EndSeasonLevelManager() override;
  std::string TypeName() const override { return "EndSeasonLevelManager"; }

  /// The finale of the loaded scene, or null.
  static EndSeasonLevelManager* Instance();

  // [SECTION] Authored
  /// The season's prize, split among the survivors.
  int baseGold = 4560;
  eng::Ref<eng::Text> txtSeasonCount;
  eng::Ref<eng::Text> txtNextSeason;
  eng::Ref<eng::Text> txtSurvivorCount;
  eng::Ref<eng::Text> txtGold;
  eng::Ref<eng::AudioSource> audioSource;
  eng::ClipRef cardHitFx;
  /// The next-season card, hidden until the prize is received.
  eng::Ref<eng::Object> nextSeasonUI;
  /// The card's button; it ends the finale.
  eng::Ref<eng::Button> btnNextSeason;
  /// The stage figures besides the player, in the order they are shown.
  std::vector<eng::Ref<Character>> bots;
  eng::Ref<eng::Button> btnReceive;
  /// Where the main camera looks at the stage from (Euler degrees).
  eng::Vec3 cameraPosition{0.0f, 3.4f, -7.6f};
  eng::Vec3 cameraRotation{14.0f, 0.0f, 0.0f};

  // [SECTION] Operations
  /// The receive button: credits the prize to the coins once per season (a stored mark, written with
  /// the coins, keeps it once across restarts), shows the next-season card and plays its sound.
  void OnBtnOKClicked();
  /// The next-season card's button: the level record moves on to the next season, then the lobby.
  /// Runs once.
  void EndGame();
  using LevelManager::EndGame;
  /// The ceremony has no result to evaluate (logs "not implemented").
  LevelResult UpdateGameState() override;
  bool IsRevivable() override { return false; }

  /// The prize per survivor, and the survivors it is split among (set when the finale starts).
  int Gold() const { return gold_; }
  int Survivors() const { return survivors_; }
  bool PrizeReceived() const { return prizeReceived_; }

 protected:
  /// The level music, then the preparation action on the game's preparation state.
  void Awake() override;
  /// Reports to the game manager, then fills in the texts and the stage.
  void Start() override;
  /// Detaches the preparation action.
  void OnDestroy() override;

 private:
  std::unique_ptr<EndPreparationAction> endPreparationAction_;
  int gold_ = 0;
  int survivors_ = 1;
  int season_ = 1;
  bool prizeReceived_ = false;
};

}  // namespace game
