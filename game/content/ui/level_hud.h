// The frame every level's display is built on: its canvas over the menu screens, the countdown and the
// extra-time offer. Each level's own display adds its readouts, prompts and helps to it.
#pragma once

#include <string>

namespace eng {
class Button;
class Object;
class Scene;
class Text;
class UIImage;
}  // namespace eng

namespace game::hud {

/// What StartLevelHud made (all owned by the scene), and the extra-time offer the level adds.
struct LevelHud {
  eng::Object* canvas = nullptr;
  /// The countdown; its panel is the text's parent.
  eng::Text* clock = nullptr;
  eng::Button* btnTime = nullptr;
};

/// Makes `hud`'s canvas, named `name`, in `scene` on the 1080x1920 reference at kHudSortOrder, and the
/// countdown on it showing `seconds`; the countdown's panel starts hidden unless `clockShown`.
void StartLevelHud(LevelHud& hud, eng::Scene& scene, const std::string& name, float seconds, bool clockShown);
/// The extra-time offer `name` among `offers` at height `y`, captioned with `seconds` ("+40s").
eng::Button* ExtraTimeOffer(eng::Object* offers, const std::string& name, float seconds, float y);
/// A gold ring of `diameter` over the middle of `offer`, as its child 1 (under the caption), that draws
/// the eye to the offer; it is drawn only while part of the offer is on screen.
eng::UIImage* OfferRing(eng::Button* offer, const std::string& name, float diameter);

}  // namespace game::hud
