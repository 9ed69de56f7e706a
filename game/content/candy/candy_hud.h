// The candy level's on-screen display: the box hint, the cutting hint, the clock, and the extra-time and
// lick offers.
#pragma once

namespace eng {
class Button;
class Object;
class Scene;
class Text;
}  // namespace eng

namespace game {
class CandyLick;
}

namespace game::candy {

/// What BuildCandyHud made (all owned by the scene). The hints and the clock are texts on panels: the
/// level shows and hides their panels.
struct CandyHud {
  eng::Object* canvas = nullptr;
  eng::Text* txtChooseBox = nullptr;
  eng::Text* txtTapToBreak = nullptr;
  eng::Text* txtClock = nullptr;
  /// Both off screen at x 145 until play; the lick's child 1 is its highlight ring.
  eng::Button* btnTime = nullptr;
  eng::Button* btnLick = nullptr;
  CandyLick* lick = nullptr;
};

/// Builds the display as a canvas of `scene` on the 1080x1920 reference; `gameTime` labels the
/// extra-time offer. The hints and the clock start hidden.
CandyHud BuildCandyHud(eng::Scene& scene, float gameTime);

}  // namespace game::candy
