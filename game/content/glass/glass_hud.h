// The glass-bridge level's display: the clock, the start prompt, the two jump buttons and the helps.
#pragma once

namespace eng {
class Button;
class Object;
class RectTransform;
class Scene;
class Text;
}  // namespace eng

namespace game {
class GSGlassBreaker;
}

namespace game::glass {

struct GlassHud {
  eng::Object* canvas = nullptr;
  eng::Text* clock = nullptr;
  eng::Text* tapToPlay = nullptr;
  eng::Button* btnJumpLeft = nullptr;
  eng::Button* btnJumpRight = nullptr;
  /// The tip's panel and its button (child 0 of the button: the video badge).
  eng::RectTransform* tips = nullptr;
  eng::Button* btnTip = nullptr;
  GSGlassBreaker* glassBreaker = nullptr;
  eng::Button* btnTime = nullptr;
};

/// Builds the display as a canvas of `scene` on the 1080x1920 reference; `seconds` labels the clock and
/// the more-time offer.
GlassHud BuildGlassHud(eng::Scene& scene, float seconds);

}  // namespace game::glass
