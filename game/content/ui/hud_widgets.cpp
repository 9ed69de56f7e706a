// The extra-time caption and the hint panel.
#include "content/ui/hud_widgets.h"

#include <cmath>

#include <fmt/format.h>

#include "content/ui/hud_pieces.h"
#include "content/ui/ui_style.h"
#include "eng/core/object.h"
#include "eng/ui/text.h"
#include "eng/ui/ui_image.h"

namespace game::hud {

// Turns a number of seconds into the short caption of an extra-time offer, and builds a centred
// hint as a label inside a shared panel.
std::string ExtraTimeCaption(float seconds) {
  // Rounds to the nearest whole second, halves away from zero, so 39.5 gives "+40s".
  return fmt::format("+{}s", static_cast<int>(std::lround(seconds)));
}

eng::Text* Hint(eng::Object* canvas, const std::string& name, const std::string& text, float y) {
  eng::UIImage* panel = hud_pieces::Panel(canvas, name, {0.5f, 0.5f}, {0, y}, {860, 150});
  return ui_style::Label(panel->GetObject(), "Text", text, 72, eng::Color::White(), {0.5f, 0.5f}, {0, 2},
                         {800, 120});
}

}  // namespace game::hud
