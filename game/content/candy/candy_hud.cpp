// The candy display, in the style of the other levels.
#include "content/candy/candy_hud.h"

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
#include "modes/candy/candy_lick.h"

namespace game::candy {
namespace {

void HideParent(eng::Text* text) {
  text->GetTransform()->Parent()->GetObject()->SetActive(false);
}

}  // namespace

CandyHud BuildCandyHud(eng::Scene& scene, float gameTime) {
  CandyHud hud;
  eng::Object* canvas = eng::UIFactory::CreateCanvas("CandyHUD", &scene);
  canvas->GetComponent<eng::Canvas>()->SetSortOrder(hud::kHudSortOrder);
  hud.canvas = canvas;

  hud.txtChooseBox = hud::Hint(canvas, "ChooseBox", "TAP A BOX", 560);
  hud.txtTapToBreak = hud::Hint(canvas, "TapToBreak", "HOLD AND TRACE OUTSIDE THE SHAPE", -640);
  hud.txtClock = hud_pieces::Clock(canvas, gameTime);
  for (eng::Text* t : {hud.txtChooseBox, hud.txtTapToBreak, hud.txtClock}) HideParent(t);

  eng::RectTransform* offers = ui_style::Fill(canvas, "Offers");
  hud.btnLick = hud_pieces::SideOffer(offers->GetObject(), "BtnLick", "LICK", ui_style::kDanger, 260);
  // Child 1: a ring that draws the eye to the lick once cutting starts.
  eng::UIImage* halo = ui_style::Image(hud.btnLick->GetObject(), "Highlight", eng::UISprites::Ring(0.12f),
                                       ui_style::kCoin, {0.5f, 0.5f}, {0, 0}, eng::Vec2(190));
  halo->GetTransform()->SetSiblingIndex(1);
  hud.lick = hud.btnLick->GetObject()->AddComponent<CandyLick>();
  hud.btnTime = hud_pieces::SideOffer(offers->GetObject(), "BtnTime", hud::ExtraTimeCaption(gameTime),
                                      ui_style::kSky, 80);
  return hud;
}

}  // namespace game::candy
