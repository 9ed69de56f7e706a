// The canvas, countdown and extra-time offer of a level's display.
#include "content/ui/level_hud.h"

#include "content/ui/hud_pieces.h"
#include "content/ui/hud_widgets.h"
#include "content/ui/ui_style.h"
#include "eng/core/object.h"
#include "eng/core/scene.h"
#include "eng/ui/button.h"
#include "eng/ui/canvas.h"
#include "eng/ui/rect_transform.h"
#include "eng/ui/text.h"
#include "eng/ui/ui_factory.h"
#include "eng/ui/ui_image.h"
#include "ui/offer_ring_guard.h"

namespace game::hud {

// Sets up the parts common to level displays, writing the canvas and clock into the caller's
// LevelHud. The extra-time button is not stored here: ExtraTimeOffer returns it, and the level
// keeps it. OfferRing then decorates an offer that already has its badge and caption.
void StartLevelHud(LevelHud& hud, eng::Scene& scene, const std::string& name, float seconds,
                   bool clockShown) {
  hud.canvas = eng::UIFactory::CreateCanvas(name, &scene);
  hud.canvas->GetComponent<eng::Canvas>()->SetSortOrder(kHudSortOrder);
  hud.clock = hud_pieces::Clock(hud.canvas, seconds);
  // The text's parent is the panel, so hiding that hides the background together with the digits.
  if (!clockShown) hud.clock->GetTransform()->Parent()->GetObject()->SetActive(false);
}

eng::Button* ExtraTimeOffer(eng::Object* offers, const std::string& name, float seconds, float y) {
  return hud_pieces::SideOffer(offers, name, ExtraTimeCaption(seconds), ui_style::kSky, y);
}

eng::UIImage* OfferRing(eng::Button* offer, const std::string& name, float diameter) {
  eng::UIImage* ring = ui_style::Image(offer->GetObject(), name, eng::UISprites::Ring(0.12f), ui_style::kCoin,
                                       {0.5f, 0.5f}, {0, 0}, eng::Vec2(diameter));
  // A new child goes last, over the caption; index 1 moves it between badge and caption.
  ring->GetTransform()->SetSiblingIndex(1);
  ring->GetObject()->AddComponent<OfferRingGuard>();
  return ring;
}

}  // namespace game::hud
