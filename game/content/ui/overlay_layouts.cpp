// Layout of the overlays (waiting, message, rating), the loading cover and the splash screen.
#include "content/ui/painted_icons.h"
#include "content/ui/ui_icons.h"
#include "content/ui/ui_layouts.h"
#include "content/ui/ui_style.h"
#include "eng/core/object.h"
#include "eng/ui/button.h"
#include "eng/ui/canvas_group.h"
#include "eng/ui/rect_transform.h"
#include "eng/ui/text.h"
#include "eng/ui/ui_factory.h"
#include "eng/ui/ui_image.h"
#include "ui/loading_start_manager.h"
#include "ui/popup_dialog_canvas.h"
#include "ui/popup_rate_game.h"
#include "ui/waiting_canvas.h"

namespace game::ui_layout {
namespace {

using eng::Color;
using eng::Vec2;

// Builds the waiting, message and rating overlays, the loading cover and the splash. The three
// overlays share one pattern: the component goes on the given root, while the veil and contents go
// under a child panel that the component holds and that starts inactive. The loading cover is
// returned as a plain object with no controlling component, and the splash returns a manager that
// holds its canvas group and progress image. Cover and splash each lay a gradient backdrop first,
// so what is created later is drawn over it.
constexpr Vec2 kSplashBar{780, 56};

eng::Sprite Backdrop(const std::string& name) {
  return ui_style::Gradient(Color::FromHex(0x5B3BC4), Color::FromHex(0x1C1240), name);
}

/// A pill drawn at its exact size, so a horizontal fill cuts it without stretching its ends.
eng::Sprite BarFill(Vec2 size, Color top, Color bottom) {
  // The painting may run after this function has returned, so the size and colours are captured by
  // value. For the 780 x 56 splash bar the shape is centred at 390, 28 with a corner radius of 28,
  // half the height, which makes the ends full half circles.
  return PaintedIconSprite(static_cast<int>(size.x), static_cast<int>(size.y), "bar_fill",
                           [size, top, bottom](eng::ImagePainter& p) {
                             p.FillGradient(Shape::Box(size * 0.5f, size, size.y * 0.5f), top, bottom);
                           });
}

}  // namespace

void BuildWaitingCanvas(eng::Object& root) {
  auto* waiting = root.AddComponent<WaitingCanvas>();
  eng::RectTransform* panel = ui_style::Fill(&root, "Panel");
  ui_style::Veil(panel->GetObject(), Color(0.04f, 0.02f, 0.1f, 0.55f));
  Spinner(panel->GetObject(), {0, 60}, 180, Color::White());
  waiting->text =
      ui_style::Label(panel->GetObject(), "Text", "", 60, Color::White(), {0.5f, 0.5f}, {0, -110}, {900, 90});
  waiting->panel = panel->GetObject();
  // Only the child is switched off. The root that carries WaitingCanvas is left as it was, so the
  // component can bring the panel back.
  panel->GetObject()->SetActive(false);
}

void BuildDialog(eng::Object& root) {
  auto* dialog = root.AddComponent<PopupDialogCanvas>();
  eng::RectTransform* panel = ui_style::Fill(&root, "Panel");
  ui_style::Veil(panel->GetObject());
  const ui_style::PanelParts box = ui_style::Panel(panel->GetObject(), "Box", {860, 540}, {0, 0});
  dialog->text = ui_style::Label(box.root->GetObject(), "Text", "", 84, Color::White(), {0.5f, 0.5f}, {0, 90},
                                 {760, 160});
  // The dialog has one button: it reads OK but is stored as btnClose, so accepting the message and
  // closing it are the same press.
  dialog->btnClose = ui_style::ChunkyButton(box.root->GetObject(), "BtnClose", "OK", ui_style::kGo,
                                            {0.5f, 0.5f}, {0, -140}, {380, 160}, 80);
  dialog->panel = panel->GetObject();
  panel->GetObject()->SetActive(false);
}

void BuildRatePopup(eng::Object& root) {
  auto* rate = root.AddComponent<PopupRateGame>();
  eng::RectTransform* panel = ui_style::Fill(&root, "Panel");
  ui_style::Veil(panel->GetObject());
  const ui_style::PanelParts box = ui_style::Panel(panel->GetObject(), "Box", {960, 820}, {0, 0});
  eng::Object* b = box.root->GetObject();
  ui_style::Label(b, "TxtTitle", "ENJOYING RECESS?", 76, ui_style::kCoin, {0.5f, 0.5f}, {0, 300}, {860, 110});
  ui_style::Label(b, "TxtHint", "Tap the stars to rate us", 48, Color::White(), {0.5f, 0.5f}, {0, 200},
                  {860, 70});
  // The order matters: index 0 holds Star(false) and index 1 Star(true). The loop below gives
  // every star the picture at index 0, so this list has to be filled first.
  rate->listSprStar = {ui_icons::Star(false), ui_icons::Star(true)};
  for (int i = 0; i < 5; ++i) {
    eng::UIImage* star = eng::UIFactory::CreateImage("Star" + std::to_string(i + 1), b, Color::White());
    star->SetSprite(rate->listSprStar[0]);
    // The five stars are centred on the box: x runs -340, -170, 0, 170, 340. A step of 170 with
    // stars 150 wide leaves 20 between them.
    star->GetRectTransform()->Place({0.5f, 0.5f}, {-340.0f + 170.0f * static_cast<float>(i), 30}, Vec2(150));
    // Button and image are added in the same pass, so one index means the same star in both lists.
    rate->listBtnStar.emplace_back(star->GetObject()->AddComponent<eng::Button>());
    rate->listImgStar.emplace_back(star);
  }
  rate->btnConfirm =
      ui_style::ChunkyButton(b, "BtnConfirm", "RATE", ui_style::kGo, {0.5f, 0.5f}, {0, -230}, {460, 170}, 84);
  rate->panel = panel->GetObject();
  panel->GetObject()->SetActive(false);
}

// Unlike the overlays, the cover is returned active, and hiding it is left to the caller.
eng::Object* BuildLoadingCover(eng::Object* canvas) {
  eng::RectTransform* cover = ui_style::Fill(canvas, "Loading");
  eng::UIImage* back = ui_style::Image(cover->GetObject(), "Backdrop", Backdrop("loading_backdrop"),
                                       Color::White(), {0.5f, 0.5f}, {0, 0}, {1080, 1920});
  // Stretch replaces the 1080 x 1920 placement given above, so the backdrop follows its parent's
  // size on screens of another shape.
  back->GetRectTransform()->Stretch();
  // The backdrop takes the pointer hits, which keeps taps from reaching what lies beneath the
  // cover.
  back->SetRaycastTarget(true);
  Spinner(cover->GetObject(), {0, 40}, 200, ui_style::kCoin);
  ui_style::Label(cover->GetObject(), "Text", "LOADING...", 80, Color::White(), {0.5f, 0.5f}, {0, -150},
                  {800, 110});
  return cover->GetObject();
}

LoadingStartManager* BuildSplash(eng::Object* canvas) {
  auto* manager = canvas->AddComponent<LoadingStartManager>();
  eng::RectTransform* groupRect = ui_style::Fill(canvas, "Group");
  eng::Object* g = groupRect->GetObject();
  // The group sits on the child that holds all the splash visuals, so one alpha value fades them
  // together. The manager is on the canvas, outside that group.
  manager->group = g->AddComponent<eng::CanvasGroup>();

  eng::UIImage* back = ui_style::Image(g, "Backdrop", Backdrop("splash_backdrop"), Color::White(),
                                       {0.5f, 0.5f}, {0, 0}, {1080, 1920});
  back->GetRectTransform()->Stretch();
  back->SetRaycastTarget(true);
  SpinningRays(g, {0, 260}, 1500, Color(1, 1, 1, 0.12f));
  ui_style::Label(g, "TxtTitle", "RECESS", 230, ui_style::kCoin, {0.5f, 0.5f}, {0, 300}, {1000, 280});
  ui_style::Label(g, "TxtTagline", "SURVIVE THE PLAYGROUND", 58, Color::White(), {0.5f, 0.5f}, {0, 120},
                  {1000, 90});

  // The track has the same anchor and offset as the bar but is 24 larger both ways, 804 x 80, so a
  // dark edge of 12 shows around the fill.
  ui_style::Image(g, "Track", ui_style::PillSprite(), Color(0, 0, 0, 0.45f), {0.5f, 0.0f}, {0, 320},
                  kSplashBar + Vec2(24));
  // The tint is white because the gold gradient is already in the texture. The texture is painted
  // at the size it is shown.
  eng::UIImage* fill =
      ui_style::Image(g, "ImgLoading", BarFill(kSplashBar, Color::FromHex(0xFFE58A), ui_style::kCoin),
                      Color::White(), {0.5f, 0.0f}, {0, 320}, kSplashBar);
  // Filled mode cuts the image instead of resizing it: an amount of 0.5 shows 390 of the 780
  // units. At the starting 0 only the track is visible.
  fill->SetType(eng::ImageType::Filled);
  fill->SetFillMethod(eng::FillMethod::Horizontal);
  fill->SetFillAmount(0.0f);
  manager->imgLoading = fill;
  ui_style::Label(g, "TxtLoading", "LOADING...", 52, Color::White(), {0.5f, 0.0f}, {0, 410}, {600, 80});
  return manager;
}

}  // namespace game::ui_layout
