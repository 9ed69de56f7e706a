// The tug display, in the style of the menu screens.
#include "content/tug/tug_hud.h"

#include <string>

#include "content/ui/hud_pieces.h"
#include "content/ui/level_hud.h"
#include "content/ui/ui_icons.h"
#include "content/ui/ui_style.h"
#include "eng/core/scene.h"
#include "eng/ui/button.h"
#include "eng/ui/rect_transform.h"
#include "eng/ui/sprite.h"
#include "eng/ui/text.h"
#include "eng/ui/ui_image.h"
#include "modes/tug/rope_meter.h"
#include "modes/tug/tug_freeze.h"
#include "modes/tug/ui_choose_position.h"
#include "modes/tug/ui_force_bar.h"

namespace game::tug {
namespace {

using eng::Color;
using eng::Vec2;

// Lays out the tug level's canvas and wires its widgets. BuildTugHud lets StartLevelHud fill the
// shared part of TugHud first, because every later piece hangs from hud.canvas, and then adds the
// force bar, rope meter, tap hints, offers and position screen. Each builder attaches the
// component that runs its piece and hands it the images it needs; the returned struct carries the
// pointers on to BuildTugScene. The rope meter, both tap hints and the position screen start
// inactive, so something else has to switch them on.
const Color kIce = Color::FromHex(0x9FE3FF);
const Color kTrack = Color::FromHex(0x1A1030).WithAlpha(0.85f);
const Color kZone = Color::FromHex(0xFFE066);
// The bar sits in the lower third, clear of the thumb's resting place at the very bottom.
constexpr float kBarY = 430.0f;
// Other heights derive from this one: the frame is 60 taller (170), the fills 24 shorter (86) and
// the needle 50 taller (160), so the needle sticks out above and below the track.
constexpr float kBarHeight = 110.0f;
constexpr float kMarkerWidth = 30.0f;

// Makes one horizontal fill strip, empty at first. It is anchored at the parent's left end and
// shifted by half its width, so a 600 wide strip is placed at 300 and covers the bar from 0 to
// 600.
eng::UIImage* Filled(eng::Object* parent, const std::string& name, Color color, float width) {
  eng::UIImage* img = ui_style::Image(parent, name, eng::Sprite(), color, {0.0f, 0.5f}, {width * 0.5f, 0},
                                      {width, kBarHeight - 24.0f});
  img->SetType(eng::ImageType::Filled);
  img->SetFillMethod(eng::FillMethod::Horizontal);
  img->SetFillOrigin(0);
  img->SetFillAmount(0.0f);
  return img;
}

// The bar: a dark track holding both fills, the zone (child 0 its frozen look) and the marker.
UiForceBar* BuildForceBar(eng::Object* canvas, const ForceBarLayout& layout, eng::RectTransform*& marker) {
  // Sizes nest around the bound: for 600 the frame is 680 wide, the track 620, and the inner box
  // starts 10 in from the track's left end, which leaves 10 free on the right too. Changing one of
  // these paddings alone would push the bar off centre.
  eng::UIImage* frame = hud_pieces::Panel(canvas, "ForceBar", {0.5f, 0.0f}, {0, kBarY},
                                          {layout.bound + 80.0f, kBarHeight + 60.0f});
  eng::UIImage* track = ui_style::Image(frame->GetObject(), "Track", ui_style::PillSprite(), kTrack,
                                        {0.5f, 0.5f}, {0, -6}, {layout.bound + 20.0f, kBarHeight});
  track->SetType(eng::ImageType::Sliced);
  // Everything inside is laid out from the track's left end (x 0) in the bar's units.
  eng::RectTransform* inner = ui_style::Place(track->GetObject(), "Inner", {0.0f, 0.5f}, {10, 0},
                                              {layout.bound, kBarHeight}, {0.0f, 0.5f});
  // The component sits on the frame, while the parts it drives lie deeper, under the inner box.
  // Both fills cover the same rectangle, so their fill amounts decide what is seen.
  auto* bar = frame->GetObject()->AddComponent<UiForceBar>();
  bar->imgForceBarPlayer =
      Filled(inner->GetObject(), "ForceBarPlayer", ui_style::kGo.WithAlpha(0.9f), layout.bound);
  bar->imgForceBarPlayerRed =
      Filled(inner->GetObject(), "ForceBarPlayerRed", ui_style::kDanger.WithAlpha(0.9f), layout.bound);
  // With the default layout this is 400, the bound of 600 less the zone's 200, so a zone whose
  // left edge is put there ends flush with the bar's right end. Change the bound or the zone width
  // and this value has to follow.
  bar->offsetXTarget = layout.zoneTravelEnd;

  // The pivot is on the left, so the zone's x is its left edge: at 230 and 200 wide it covers 230
  // to 430.
  eng::RectTransform* zone = ui_style::Place(inner->GetObject(), "Target", {0.0f, 0.5f}, {layout.zoneX, 0},
                                             {layout.zoneWidth, UiForceBar::kZoneHeight}, {0.0f, 0.5f});
  // Made before the edge and the glow so that it takes child index 0; a sibling created above it
  // would take that index instead.
  eng::UIImage* frozen = ui_style::Image(zone->GetObject(), "Frozen", eng::Sprite(), kIce.WithAlpha(0.75f),
                                         {0.5f, 0.5f}, {0, 0}, {layout.zoneWidth, UiForceBar::kZoneHeight});
  // Stretched anchors with a zero size delta tie the picture to the zone, so it follows when the
  // zone's width changes. They replace the fixed size given at creation; the edge and the glow are
  // treated the same way.
  frozen->GetRectTransform()->SetAnchorMin({0, 0});
  frozen->GetRectTransform()->SetAnchorMax({1, 1});
  frozen->GetRectTransform()->SetSizeDelta({0, 0});
  frozen->GetObject()->SetActive(false);
  eng::UIImage* edge = ui_style::Image(zone->GetObject(), "Edge", eng::UISprites::RoundedRect(18), kZone,
                                       {0.5f, 0.5f}, {0, 0}, {layout.zoneWidth, UiForceBar::kZoneHeight});
  edge->SetType(eng::ImageType::Sliced);
  // Only the rounded border is drawn, so the fills and the frozen look stay visible inside the
  // zone.
  edge->SetFillCenter(false);
  edge->GetRectTransform()->SetAnchorMin({0, 0});
  edge->GetRectTransform()->SetAnchorMax({1, 1});
  edge->GetRectTransform()->SetSizeDelta({0, 0});
  eng::UIImage* glow = ui_style::Image(zone->GetObject(), "Glow", eng::Sprite(), kZone.WithAlpha(0.28f),
                                       {0.5f, 0.5f}, {0, 0}, {layout.zoneWidth, UiForceBar::kZoneHeight});
  glow->GetRectTransform()->SetAnchorMin({0, 0});
  glow->GetRectTransform()->SetAnchorMax({1, 1});
  glow->GetRectTransform()->SetSizeDelta({0, 0});
  bar->objTarget = zone;

  // The marker: a white needle whose middle sits 15 units right of its x (the safe test's slack).
  marker = ui_style::Place(inner->GetObject(), "Marker", {0.0f, 0.5f}, {layout.bound * 0.5f, 0},
                           {kMarkerWidth, kBarHeight + 50.0f}, {0.0f, 0.5f});
  // The needle is 22 wide and centred in the 30 wide marker. With the marker at its starting x of
  // 300 it covers 304 to 326, its middle at 315, which lies inside the default zone.
  ui_style::Image(marker->GetObject(), "Needle", ui_style::PillSprite(), Color::White(), {0.5f, 0.5f}, {0, 0},
                  {kMarkerWidth - 8.0f, kBarHeight + 50.0f})
      ->SetType(eng::ImageType::Sliced);
  ui_style::Label(frame->GetObject(), "Caption", "KEEP THE NEEDLE IN THE GOLD ZONE", 34, Color::White(),
                  {0.5f, 1.0f}, {0, 6}, {layout.bound, 44});
  return bar;
}

// Them on the left, you on the right; the knot is the rope's middle.
eng::Object* BuildRopeMeter(eng::Object* canvas) {
  // Placed 170 above the force bar's y, at 600, so the two move together when kBarY changes.
  eng::UIImage* panel = hud_pieces::Panel(canvas, "RopeMeter", {0.5f, 0.0f}, {0, kBarY + 170.0f}, {760, 96});
  eng::Object* p = panel->GetObject();
  // Each strip is 300 wide and centred 150 from the middle, so the two meet at x 0 and end at -300
  // and 300.
  ui_style::Image(p, "Them", ui_style::PillSprite(), ui_style::kDanger, {0.5f, 0.5f}, {-150, 0}, {300, 18})
      ->SetType(eng::ImageType::Sliced);
  ui_style::Image(p, "You", ui_style::PillSprite(), ui_style::kGo, {0.5f, 0.5f}, {150, 0}, {300, 18})
      ->SetType(eng::ImageType::Sliced);
  ui_style::Label(p, "TxtThem", "THEM", 30, ui_style::kDanger, {0.5f, 0.5f}, {-340, 0}, {90, 40});
  ui_style::Label(p, "TxtYou", "YOU", 30, ui_style::kGo, {0.5f, 0.5f}, {340, 0}, {90, 40});
  eng::UIImage* knot =
      ui_style::Image(p, "Knot", eng::UISprites::Circle(), Color::White(), {0.5f, 0.5f}, {0, 0}, Vec2(54));
  auto* meter = p->AddComponent<RopeMeter>();
  meter->knot = knot->GetRectTransform();
  // Ten short of the strips' ends at 300, measured from the middle where the knot starts.
  meter->halfTrack = 290.0f;
  p->SetActive(false);
  return p;
}

// The position screen: the team drawn as a row of ten places, the back one offered.
UiChoosePosition* BuildChoosePosition(eng::Object* canvas) {
  // The screen covers the whole canvas, with the veil created before the panel so that it lies
  // behind it.
  eng::RectTransform* root = ui_style::Fill(canvas, "UiChoosePosition");
  ui_style::Veil(root->GetObject());
  ui_style::PanelParts panel = ui_style::Panel(root->GetObject(), "Panel", {900, 880}, {0, 40});
  eng::Object* body = panel.body->GetObject();
  ui_style::Label(body, "Title", "PICK YOUR PLACE", 76, ui_style::kCoin, {0.5f, 1.0f}, {0, -90}, {820, 100});
  ui_style::Label(body, "Info", "The back of the rope is the safest place:\nthe front falls first.", 40,
                  Color::White(), {0.5f, 1.0f}, {0, -210}, {820, 120});
  // Places are 70 apart and centred on the panel: index 0 lands at -315, under the word EDGE, and
  // index 9 at 315, larger and gold, above BACK.
  for (int i = 0; i < 10; ++i) {
    const bool back = i == 9;
    ui_style::Image(body, "Place" + std::to_string(i), eng::UISprites::Circle(),
                    back ? ui_style::kCoin : Color::White().WithAlpha(0.55f), {0.5f, 0.5f},
                    {-315.0f + 70.0f * static_cast<float>(i), 40}, Vec2(back ? 64.0f : 44.0f));
  }
  ui_style::Label(body, "Edge", "EDGE", 30, ui_style::kDanger, {0.5f, 0.5f}, {-330, -20}, {140, 40});
  ui_style::Label(body, "Back", "BACK", 30, ui_style::kCoin, {0.5f, 0.5f}, {315, -20}, {140, 40});
  // Only the buttons are wired here. The screen's lvlManager is set by BuildTugScene after the
  // display is finished.
  auto* screen = root->GetObject()->AddComponent<UiChoosePosition>();
  // The built-in label stays empty because the button gets its own text, shifted right to leave
  // room for the video icon.
  eng::Button* accept =
      ui_style::ChunkyButton(body, "BtnAccept", "", ui_style::kGo, {0.5f, 0.0f}, {0, 250}, {600, 140});
  ui_style::Label(accept->GetObject(), "Text", "MOVE TO THE BACK", 50, Color::White(), {0.5f, 0.5f}, {40, 4},
                  {480, 100});
  ui_style::Image(accept->GetObject(), "Video", ui_icons::Video(), Color::White(), {0.0f, 0.5f}, {70, 0},
                  Vec2(70));
  screen->btnAccept = accept;
  screen->btnNoThanks = ui_style::ChunkyButton(body, "BtnNoThanks", "NO THANKS", ui_style::kPanelEdge,
                                               {0.5f, 0.0f}, {0, 100}, {420, 100}, 46);
  root->GetObject()->SetActive(false);
  return screen;
}

}  // namespace

// The `layout` given here should be the one the manager's bounds are taken from, or the drawn bar
// and the manager's numbers would disagree. `gameTime` goes to the shared clock and `extraTime` to
// the offer's label.
TugHud BuildTugHud(eng::Scene& scene, float gameTime, float extraTime, const ForceBarLayout& layout) {
  TugHud hud;
  hud::StartLevelHud(hud, scene, "TugHUD", gameTime, true);
  eng::Object* canvas = hud.canvas;
  // The marker comes back through a reference parameter, so hud.marker is set by this call as well
  // as hud.forceBar.
  hud.forceBar = BuildForceBar(canvas, layout, hud.marker);
  hud.ropeMeter = BuildRopeMeter(canvas);
  eng::UIImage* hint = hud_pieces::Panel(canvas, "TxtTapToTug", {0.5f, 0.5f}, {0, -40}, {760, 150});
  ui_style::Label(hint->GetObject(), "Text", "TAP TO PULL!", 80, Color::White(), {0.5f, 0.5f}, {0, 2},
                  {700, 120});
  // Holds the whole panel, not just its text, so one SetActive hides both.
  hud.tapHint = hint->GetObject();
  hud.tapHint->SetActive(false);
  eng::UIImage* hand = ui_style::Image(canvas, "TapToTug", ui_icons::Hand(), Color::White(), {0.5f, 0.0f},
                                       {330, kBarY - 120.0f}, Vec2(120));
  hud.tapHand = hand->GetObject();
  hud.tapHand->SetActive(false);

  // The side offers share one full-canvas parent, which keeps them together in the drawing order.
  eng::RectTransform* offers = ui_style::Fill(canvas, "Offers");
  hud.btnTime = hud::ExtraTimeOffer(offers->GetObject(), "Time", extraTime, 80);
  eng::Button* freeze =
      hud_pieces::SideOffer(offers->GetObject(), "Freeze", "FREEZE", Color::FromHex(0x3FB6E0), 260);
  eng::UIImage* ring = hud::OfferRing(freeze, "Attention", 146);
  // TugFreeze lives on the button's own object, and the ring is handed to it as the object that
  // draws attention.
  hud.freeze = freeze->GetObject()->AddComponent<TugFreeze>();
  hud.freeze->attention = ring->GetObject();
  // Runs after both offers have been placed and overrides their x only, so the two line up in one
  // column while their heights stay as built.
  for (eng::Button* b : {hud.btnTime, freeze}) {
    b->GetObject()->GetComponent<eng::RectTransform>()->SetAnchoredPositionX(0.0f);
  }
  // Built last so that its veil and panel are drawn over the bar, the hints and the offers.
  hud.choosePosition = BuildChoosePosition(canvas);
  return hud;
}

}  // namespace game::tug
