// What the page tests read of the running game (browser build only): a UI element looked up by its
// object name, with where it is in the window, whether a tap would press it, its text and its video
// player's state. The tests then press it through the browser's own pointer input, as a player would.
// They can also put a video over an element, to watch the browser's video player at work.
#include <emscripten/emscripten.h>
#include <nlohmann/json.hpp>

#include <string>

#include "autoplay/autoplay_input.h"
#include "eng/core/world.h"
#include "eng/ui/button.h"
#include "eng/ui/raw_image.h"
#include "eng/ui/rect_transform.h"
#include "eng/ui/text.h"
#include "eng/ui/ui_factory.h"
#include "eng/video/video_player.h"

namespace {

/// The first active object named `name` that has a rect transform, or null.
eng::Object* FindElement(const char* name) {
  eng::Object* found = nullptr;
  if (eng::World* world = eng::World::Current(); world && name) {
    world->ForEachObject([&](eng::Object& o) {
      if (!found && o.Name() == name && o.ActiveInHierarchy() && o.GetComponent<eng::RectTransform>())
        found = &o;
    });
  }
  return found;
}

}  // namespace

/// JSON of the first active object named `name` that has a rect transform, or "null". The text stays
/// valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* recess_probe(const char* name) {
  static std::string out;
  nlohmann::json found;
  if (eng::Object* o = FindElement(name)) {
    const eng::Rect r = o->GetComponent<eng::RectTransform>()->WindowRect();
    found = {{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}};
    if (auto* button = o->GetComponent<eng::Button>())
      found["tappable"] = game::autoplay::AutoplayInput::Tappable(button);
    if (auto* text = o->GetComponent<eng::Text>()) found["text"] = text->GetText();
    if (auto* player = o->GetComponent<eng::VideoPlayer>()) {
      found["video"] = {{"prepared", player->IsPrepared()},
                        {"playing", player->IsPlaying()},
                        {"frames", player->FramesShown()},
                        {"width", player->Width()},
                        {"height", player->Height()}};
    }
  }
  out = found.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return out.c_str();
}

/// Plays `source` (looping) on a new element "Video<name>" that covers the element named `name`; false
/// when there is no such element.
extern "C" EMSCRIPTEN_KEEPALIVE bool recess_probe_video(const char* name, const char* source) {
  eng::Object* over = FindElement(name);
  if (!over || !source) return false;
  eng::RectTransform* rect = eng::UIFactory::CreateRect(std::string("Video") + name, over);
  rect->Stretch();
  auto* picture = rect->GetObject()->AddComponent<eng::RawImage>();
  auto* player = rect->GetObject()->AddComponent<eng::VideoPlayer>();
  player->playOnAwake = true;
  player->isLooping = true;
  player->prepared.Add(picture, [picture, player] { picture->SetTexture(player->OutputTexture()); });
  player->Prepare(source);
  return true;
}
