// The paper-hit display, in the style of the menu screens.
#include "content/paper/paper_hud.h"

#include <string>

#include "content/ui/hud_pieces.h"
#include "content/ui/ui_style.h"
#include "eng/core/scene.h"
#include "eng/ui/button.h"
#include "eng/ui/rect_transform.h"
#include "eng/ui/sprite.h"
#include "eng/ui/text.h"
#include "eng/ui/ui_image.h"
#include "modes/paper/force_bar_paper.h"
#include "modes/paper/level_paper_hit_controller.h"
#include "modes/paper/paper_slap.h"

namespace game::paper {
namespace {

using eng::Color;
using eng::Vec2;

constexpr float kBarY = 330.0f;
constexpr float kBarHeight = 96.0f;
// The track's width, and also the bound handed to ForceBarPaper, so marker positions and track
// share one scale.
constexpr float kBound = 730.0f;

// Makes the image fill its parent, so the green, for instance, follows the width of the zone that
// holds it. Returns the image so that calls can be chained.
eng::UIImage* Stretched(eng::UIImage* img) {
  img->GetRectTransform()->Stretch();
  return img;
}

// The crosshair: the window the point must be caught in, its centre, and the reach of the wander.
void BuildCrosshair(eng::Object* canvas, float wander, PaperHud& hud) {
  // Sized from the wander so that the whole reach fits: a wander of 460 gives a 1000-unit square.
  eng::RectTransform* cross =
      ui_style::Place(canvas, "Crosshair", {0.5f, 0.5f}, {0, 80}, Vec2(2.0f * wander + 80.0f));
  eng::Object* c = cross->GetObject();
  hud.crosshair = c;
  // The ring's radius is wander + 35. With a wander of 460 that is 495, close to the outer edge of
  // the 84-unit dot at full reach, 460 + 42 = 502.
  ui_style::Image(c, "Reach", eng::UISprites::Ring(0.02f), Color::White().WithAlpha(0.35f), {0.5f, 0.5f},
                  {0, 0}, Vec2(2.0f * wander + 70.0f));
  // kWindow is half the window's side. Taking it from the controller keeps the drawn box in step
  // with the controller's own constant.
  const float w = 2.0f * LevelPaperHitController::kWindow;
  ui_style::Image(c, "WindowFill", eng::UISprites::RoundedRect(20), ui_style::kGo.WithAlpha(0.18f),
                  {0.5f, 0.5f}, {0, 0}, Vec2(w))
      ->SetType(eng::ImageType::Sliced);
  eng::UIImage* edge = ui_style::Image(c, "Window", eng::UISprites::RoundedRect(20), ui_style::kGo,
                                       {0.5f, 0.5f}, {0, 0}, Vec2(w));
  edge->SetType(eng::ImageType::Sliced);
  // Leaves only the border, over the pale fill of the same size.
  edge->SetFillCenter(false);
  ui_style::Image(c, "CentreH", eng::Sprite(), Color::White().WithAlpha(0.8f), {0.5f, 0.5f}, {0, 0}, {60, 6});
  ui_style::Image(c, "CentreV", eng::Sprite(), Color::White().WithAlpha(0.8f), {0.5f, 0.5f}, {0, 0}, {6, 60});
  hud.pointImage =
      ui_style::Image(c, "Point", eng::UISprites::Circle(), ui_style::kGo, {0.5f, 0.5f}, {0, 0}, Vec2(84));
  // The same object as pointImage: one handle is for moving the dot, the other for its look.
  hud.point = hud.pointImage->GetRectTransform();
  // Just under the box, above the player's head (the clock and the guard are over the crosshair).
  ui_style::Label(c, "Caption", "TAP WHILE THE DOT IS IN THE BOX", 40, Color::White(), {0.5f, 0.5f},
                  {0, -0.5f * w - 45.0f}, {900, 60});
}

// Builds the bar from the outside in and hands ForceBarPaper its fill, safe zone, marker and
// bound. Everything inside "Inner" is measured from its left edge, so x runs from 0 to kBound.
ForceBarPaper* BuildPowerBar(eng::Object* canvas) {
  eng::UIImage* frame =
      hud_pieces::Panel(canvas, "PowerBar", {0.5f, 0.0f}, {0, kBarY}, {kBound + 80.0f, kBarHeight + 90.0f});
  eng::Object* f = frame->GetObject();
  ui_style::Label(f, "Caption", "TAP IN THE GREEN", 40, Color::White(), {0.5f, 1.0f}, {0, -30}, {kBound, 50});
  // The panel is 80 wider than the track; starting at 40 leaves equal margins on both sides.
  eng::RectTransform* inner =
      ui_style::Place(f, "Inner", {0.0f, 0.5f}, {40, -18}, {kBound, kBarHeight}, {0.0f, 0.5f});
  eng::Object* in = inner->GetObject();
  Stretched(ui_style::Image(in, "Track", eng::Sprite(), ui_style::kInk.WithAlpha(0.9f), {0.5f, 0.5f}, {0, 0},
                            {kBound, kBarHeight}));
  // Added before the zone is laid out because the zone's width is read from this component's
  // baseAreSafe.
  auto* bar = f->AddComponent<ForceBarPaper>();
  eng::UIImage* fill = Stretched(ui_style::Image(in, "Fill", eng::Sprite(), ui_style::kCoin.WithAlpha(0.55f),
                                                 {0.5f, 0.5f}, {0, 0}, {kBound, kBarHeight}));
  fill->SetType(eng::ImageType::Filled);
  fill->SetFillMethod(eng::FillMethod::Horizontal);
  fill->SetFillAmount(0.0f);
  bar->imgForceBarPlayer = fill;
  // Pivoted on its left edge, so its x is where the green starts and its width runs right from
  // there. A centred pivot would shift the zone by half its width.
  eng::RectTransform* zone = ui_style::Place(in, "AreSafe", {0.0f, 0.5f}, {ForceBarPaper::kZoneMinX, 0},
                                             {bar->baseAreSafe, kBarHeight - 8.0f}, {0.0f, 0.5f});
  Stretched(ui_style::Image(zone->GetObject(), "Green", eng::UISprites::RoundedRect(10), ui_style::kGo,
                            {0.5f, 0.5f}, {0, 0}, {bar->baseAreSafe, kBarHeight}))
      ->SetType(eng::ImageType::Sliced);
  bar->areSafe = zone;
  // Pivoted on its centre, so its x is the needle's middle: 0 is the left end of the track and 730
  // the right. It is 40 taller than the track and sticks out 20 above and below.
  eng::RectTransform* marker =
      ui_style::Place(in, "Marker", {0.0f, 0.5f}, {0, 0}, {14, kBarHeight + 40.0f}, {0.5f, 0.5f});
  Stretched(ui_style::Image(marker->GetObject(), "Needle", ui_style::PillSprite(), Color::White(),
                            {0.5f, 0.5f}, {0, 0}, {14, kBarHeight + 40.0f}))
      ->SetType(eng::ImageType::Sliced);
  bar->targetForce = marker;
  bar->bound = kBound;
  return bar;
}

}  // namespace

PaperHud BuildPaperHud(eng::Scene& scene, float gameTime, float extraTime, float wander) {
  PaperHud hud;
  // Has to run first: the canvas and clock used below come from it.
  hud::StartLevelHud(hud, scene, "PaperHUD", gameTime, false);
  eng::Object* canvas = hud.canvas;
  // The clock text's parent, so hiding it takes the panel away together with the digits.
  hud.clockPanel = hud.clock->GetTransform()->Parent()->GetObject();
  BuildCrosshair(canvas, wander, hud);
  hud.powerBar = BuildPowerBar(canvas);

  eng::UIImage* prompt = hud_pieces::Panel(canvas, "TapToPlay", {0.5f, 0.5f}, {0, -380}, {760, 150});
  ui_style::Label(prompt->GetObject(), "Text", "TAP TO START", 80, Color::White(), {0.5f, 0.5f}, {0, 2},
                  {700, 120});
  hud.tapToPlay = prompt->GetObject();

  eng::RectTransform* offers = ui_style::Fill(canvas, "Offers");
  hud.btnTime = hud::ExtraTimeOffer(offers->GetObject(), "Time", extraTime, 80);
  // Overrides the horizontal place the shared helper gave the offer; its height on the screen is
  // kept.
  hud.btnTime->GetObject()->GetComponent<eng::RectTransform>()->SetAnchoredPositionX(0.0f);
  eng::Button* slap = hud_pieces::SideOffer(offers->GetObject(), "PaperSlap", "SLAP", ui_style::kAccent, 260);
  // Child 1: the ring that shows from the first aim on.
  hud::OfferRing(slap, "Attention", 146);
  // The component sits on the button's own object, which is how the scene builder later gets from
  // hud.slap to the button's rect.
  hud.slap = slap->GetObject()->AddComponent<PaperSlap>();
  return hud;
}

}  // namespace game::paper
