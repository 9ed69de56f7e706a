// The glass-bridge display.
#include "content/glass/glass_hud.h"

#include "content/ui/hud_pieces.h"
#include "content/ui/ui_style.h"
#include "eng/core/object.h"
#include "eng/core/scene.h"
#include "eng/ui/button.h"
#include "eng/ui/rect_transform.h"
#include "eng/ui/text.h"
#include "eng/ui/ui_image.h"
#include "modes/glass/gs_glass_breaker.h"

namespace game::glass {

using eng::Color;
using eng::Vec2;

// Builds the shared level display first, since that supplies the canvas the other pieces hang
// from, then adds the prompt, the jump buttons and the offers. The result holds pointers to them,
// which the scene builder hands to the manager and the player.
GlassHud BuildGlassHud(eng::Scene& scene, float seconds) {
  GlassHud hud;
  hud::StartLevelHud(hud, scene, "GlassHUD", seconds, false);
  eng::Object* canvas = hud.canvas;

  hud.tapToPlay = ui_style::Label(canvas, "TxtTapToPlay", "TAP TO SEE THE PATH", 84, ui_style::kCoin,
                                  {0.5f, 0.5f}, {0, -380}, {980, 150});

  // The jump buttons: big, low, one per side, so a thumb finds them without looking.
  hud.btnJumpLeft = ui_style::ChunkyButton(canvas, "BtnJumpLeft", "LEFT", ui_style::kSky, {0.0f, 0.0f},
                                           {270, 260}, {420, 220}, 80);
  hud.btnJumpRight = ui_style::ChunkyButton(canvas, "BtnJumpRight", "RIGHT", ui_style::kAccent, {1.0f, 0.0f},
                                            {-270, 260}, {420, 220}, 80);
  // Zero scale hides the buttons while their objects stay active; they appear once the scale is
  // raised.
  for (eng::Button* b : {hud.btnJumpLeft, hud.btnJumpRight})
    b->GetTransform()->SetLocalScale(eng::Vec3(0.0f));

  // The helps down the right edge, slid in when play starts.
  eng::RectTransform* offers = ui_style::Fill(canvas, "Offers");
  // The last argument spaces the three offers evenly: 420, 250 and 80 are 170 apart.
  hud.btnTime = hud::ExtraTimeOffer(offers->GetObject(), "BtnTime", seconds, 420);
  eng::Button* breaker =
      hud_pieces::SideOffer(offers->GetObject(), "BtnBreakGlass", "BREAK", ui_style::kDanger, 250);
  hud.glassBreaker = breaker->GetObject()->AddComponent<GSGlassBreaker>();
  hud.btnTip = hud_pieces::SideOffer(offers->GetObject(), "BtnTip", "TIP", ui_style::kGo, 80);
  // This is the tip button's own rectangle, so moving it moves the button too.
  hud.tips = hud.btnTip->GetObject()->GetComponent<eng::RectTransform>();
  return hud;
}

}  // namespace game::glass
