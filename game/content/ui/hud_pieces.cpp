// The shared pieces of the games' displays.
#include "content/ui/hud_pieces.h"

#include "content/ui/ui_icons.h"
#include "content/ui/ui_style.h"
#include "eng/core/object.h"
#include "eng/ui/button.h"
#include "eng/ui/rect_transform.h"
#include "eng/ui/text.h"
#include "eng/ui/ui_image.h"
#include "flow/countdown_clock.h"

namespace game::hud_pieces {

using eng::Color;
using eng::Vec2;

// Assembles the pieces a level display places on its canvas from ui_style images and labels. Panel
// is the base: Clock puts its text inside one, and the caller reaches that panel again as the
// text's parent. SideOffer builds its own square body and returns the button on it, parked off
// screen for the level to slide in.
eng::UIImage* Panel(eng::Object* parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size) {
  eng::UIImage* panel = ui_style::Image(parent, name, ui_style::PillSprite(),
                                        ui_style::kPanel.WithAlpha(0.82f), anchor, position, size);
  panel->SetType(eng::ImageType::Sliced);
  return panel;
}

eng::Button* SideOffer(eng::Object* parent, const std::string& name, const std::string& caption, Color color,
                       float y) {
  // No wider than the 145 units it slides out by, so it is fully hidden there.
  eng::UIImage* body =
      ui_style::Image(parent, name, ui_style::ButtonSprite(), color, {1.0f, 0.5f}, {0, y}, {140, 140});
  body->SetType(eng::ImageType::Sliced);
  body->SetRaycastTarget(true);
  // With the pivot on the right edge, x is where that edge sits: at 145 the 140-unit square starts
  // 5 units past the screen edge, and at 0 it is flush.
  body->GetRectTransform()->SetPivot({1.0f, 0.5f});
  body->GetRectTransform()->SetAnchoredPositionX(145.0f);
  auto* button = body->GetObject()->AddComponent<eng::Button>();
  // The badge must be made before the caption, because OfferRing inserts its ring between them at
  // child index 1.
  ui_style::Image(body->GetObject(), "Video", ui_icons::Video(), Color::White(), {0.0f, 1.0f}, {34, -34},
                  Vec2(56));
  ui_style::Label(body->GetObject(), "Text", caption, 44, Color::White(), {0.5f, 0.5f}, {0, -10}, {124, 90});
  return button;
}

eng::Text* Clock(eng::Object* canvas, float seconds) {
  // A row under the top bar (coins and settings).
  eng::UIImage* panel = Panel(canvas, "Clock", {0.5f, 1.0f}, {0, -300}, {380, 140});
  return ui_style::Label(panel->GetObject(), "TxtTime", CountdownClock::Format(seconds), 100,
                         Color::FromHex(0xFFE8A3), {0.5f, 0.5f}, {0, 4}, {340, 120});
}

}  // namespace game::hud_pieces
