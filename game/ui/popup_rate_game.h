// PopupRateGame: the five-star rating prompt offered once after a win; five stars go on to the
// store's in-app review flow.
#pragma once

#include <string>
#include <vector>

#include "eng/core/handle.h"
#include "eng/routine/routine.h"
#include "eng/ui/sprite.h"
#include "flow/singleton.h"

namespace eng {
class Button;
class Object;
class UIImage;
}  // namespace eng

namespace game {

/// A single instance built from the template "Popup/PopupRateGame" when none exists, kept across
/// scene loads. `panel` is the part that shows; the component's own object stays active so the
/// review routine outlives the panel.
class PopupRateGame : public Singleton<PopupRateGame> {
 public:
  static constexpr SingletonAttribute kSingletonAttribute{"Popup/PopupRateGame", true};
  /// Seconds the waiting overlay may stay during the review flow.
  static constexpr float kReviewWaitTimeout = 15.0f;

  PopupRateGame() { SetCallbacks(0); }
  std::string TypeName() const override { return "PopupRateGame"; }

  bool isShow = false;
  eng::Ref<eng::Button> btnConfirm;
  /// The five star buttons, in order, and their images.
  std::vector<eng::Ref<eng::Button>> listBtnStar;
  std::vector<eng::Ref<eng::UIImage>> listImgStar;
  /// 0 empty star, 1 filled star.
  std::vector<eng::Sprite> listSprStar;
  eng::Ref<eng::Object> panel;

  int Star() const { return star; }

  void Show();
  /// Confirm: nothing without a star; five stars start the review flow, 1 to 4 close the prompt.
  void Hide();
  /// Star button `index` (1..5) pressed.
  void OnClickStar(int index);

 protected:
  void OnAwake() override;
  void Start() override;

 private:
  void ShowStars(int filled);
  void ClosePanel();
  eng::Routine Review();

  int star = 0;
};

}  // namespace game
