// The candy display, in the style of the other levels.
#include "content/candy/candy_hud.h"

#include "content/ui/hud_pieces.h"
#include "content/ui/hud_widgets.h"
#include "content/ui/ui_style.h"
#include "eng/core/object.h"
#include "eng/core/scene.h"
#include "eng/ui/button.h"
#include "eng/ui/rect_transform.h"
#include "eng/ui/text.h"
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
  hud::StartLevelHud(hud, scene, "CandyHUD", gameTime, false);
  eng::Object* canvas = hud.canvas;

  hud.txtChooseBox = hud::Hint(canvas, "ChooseBox", "TAP A BOX", 560);
  hud.txtTapToBreak = hud::Hint(canvas, "TapToBreak", "HOLD AND TRACE OUTSIDE THE SHAPE", -640);
  for (eng::Text* t : {hud.txtChooseBox, hud.txtTapToBreak}) HideParent(t);

  eng::RectTransform* offers = ui_style::Fill(canvas, "Offers");
  hud.btnLick = hud_pieces::SideOffer(offers->GetObject(), "BtnLick", "LICK", ui_style::kDanger, 260);
  // Child 1: a ring that draws the eye to the lick once cutting starts.
  hud::OfferRing(hud.btnLick, "Highlight", 190);
  hud.lick = hud.btnLick->GetObject()->AddComponent<CandyLick>();
  hud.btnTime = hud::ExtraTimeOffer(offers->GetObject(), "BtnTime", gameTime, 80);
  return hud;
}

}  // namespace game::candy
