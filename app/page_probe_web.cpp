// What the page tests read of the running game (browser build only): a UI element looked up by its
// object name, with where it is in the window, whether a tap would press it and its text. The tests
// then press it through the browser's own pointer input, as a player would.
#include <emscripten/emscripten.h>
#include <nlohmann/json.hpp>

#include <string>

#include "autoplay/autoplay_input.h"
#include "eng/core/world.h"
#include "eng/ui/button.h"
#include "eng/ui/rect_transform.h"
#include "eng/ui/text.h"

/// JSON of the first active object named `name` that has a rect transform, or "null". The text stays
/// valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* recess_probe(const char* name) {
  static std::string out;
  nlohmann::json found;
  if (eng::World* world = eng::World::Current(); world && name) {
    world->ForEachObject([&](eng::Object& o) {
      if (!found.is_null() || o.Name() != name || !o.ActiveInHierarchy()) return;
      auto* rect = o.GetComponent<eng::RectTransform>();
      if (!rect) return;
      const eng::Rect r = rect->WindowRect();
      found = {{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}};
      if (auto* button = o.GetComponent<eng::Button>())
        found["tappable"] = game::autoplay::AutoplayInput::Tappable(button);
      if (auto* text = o.GetComponent<eng::Text>()) found["text"] = text->GetText();
    });
  }
  out = found.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return out.c_str();
}
