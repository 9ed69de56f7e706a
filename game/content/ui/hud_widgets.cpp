// Level display pieces in the style of the menu screens.
#include "content/ui/hud_widgets.h"

#include <cmath>

#include <fmt/format.h>

#include "content/ui/ui_icons.h"
#include "content/ui/ui_style.h"
#include "eng/core/object.h"
#include "eng/ui/button.h"
#include "eng/ui/rect_transform.h"
#include "eng/ui/text.h"
#include "eng/ui/ui_image.h"
#include "flow/countdown_clock.h"

namespace game::hud {
namespace {

const eng::Color kClockColor = eng::Color::FromHex(0xFFE8A3);
const eng::Color kHudPanel = ui_style::kPanel.WithAlpha(0.82f);

}  // namespace

eng::UIImage* Panel(eng::Object* parent, const std::string& name, eng::Vec2 anchor, eng::Vec2 position,
                    eng::Vec2 size) {
  eng::UIImage* panel =
      ui_style::Image(parent, name, ui_style::PillSprite(), kHudPanel, anchor, position, size);
  panel->SetType(eng::ImageType::Sliced);
  return panel;
}

eng::Text* Clock(eng::Object* canvas, float seconds) {
  eng::UIImage* clockPanel = Panel(canvas, "Clock", {0.5f, 1.0f}, {0, -300}, {380, 140});
  return ui_style::Label(clockPanel->GetObject(), "TxtTime", CountdownClock::Format(seconds), 100,
                         kClockColor, {0.5f, 0.5f}, {0, 4}, {340, 120});
}

eng::Button* SideOffer(eng::Object* parent, const std::string& name, const std::string& caption,
                       eng::Color color, float y) {
  eng::UIImage* body =
      ui_style::Image(parent, name, ui_style::ButtonSprite(), color, {1.0f, 0.5f}, {0, y}, {140, 140});
  body->SetType(eng::ImageType::Sliced);
  body->SetRaycastTarget(true);
  body->GetRectTransform()->SetPivot({1.0f, 0.5f});
  body->GetRectTransform()->SetAnchoredPositionX(kOfferOffScreenX);
  auto* button = body->GetObject()->AddComponent<eng::Button>();
  ui_style::Image(body->GetObject(), "Video", ui_icons::Video(), eng::Color::White(), {0.0f, 1.0f}, {34, -34},
                  eng::Vec2(56));
  ui_style::Label(body->GetObject(), "Text", caption, 44, eng::Color::White(), {0.5f, 0.5f}, {0, -10},
                  {124, 90});
  return button;
}

std::string ExtraTimeCaption(float seconds) {
  return fmt::format("+{}s", static_cast<int>(std::lround(seconds)));
}

eng::Text* Hint(eng::Object* canvas, const std::string& name, const std::string& text, float y) {
  eng::UIImage* panel = Panel(canvas, name, {0.5f, 0.5f}, {0, y}, {860, 150});
  return ui_style::Label(panel->GetObject(), "Text", text, 72, eng::Color::White(), {0.5f, 0.5f}, {0, 2},
                         {800, 120});
}

}  // namespace game::hud
