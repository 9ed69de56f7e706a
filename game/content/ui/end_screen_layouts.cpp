// Layout of the win and lose screens and the item reward popup.
#include <fmt/format.h>

#include <array>

#include "content/ui/painted_icons.h"
#include "content/ui/ui_icons.h"
#include "content/ui/ui_layouts.h"
#include "content/ui/ui_style.h"
#include "data/data_texture.h"
#include "eng/core/object.h"
#include "eng/ui/button.h"
#include "eng/ui/rect_transform.h"
#include "eng/ui/text.h"
#include "eng/ui/ui_factory.h"
#include "eng/ui/ui_image.h"
#include "ui/force_bar.h"
#include "ui/popup_reward_end_game.h"
#include "ui/ui_lose.h"
#include "ui/ui_win.h"

namespace game::ui_layout {
namespace {

using eng::Color;
using eng::Vec2;

// Builds three full-canvas screens: win, lose and item reward. Each builder stretches a root over
// `screens`, attaches the component that runs it, creates the pictures and buttons, stores the
// ones that change in that component's fields, and returns it with the root inactive. Texts such
// as "+0" and "COLLECT 0" are starting values to be overwritten. Siblings are drawn in creation
// order, so moving a block can hide one part behind another.
constexpr Vec2 kBarSize{900, 120};
// Listed from left to right and mirrored around the orange middle cell. BarCells and the label
// loop in BuildWinScreen both count on five entries.
constexpr std::array<uint32_t, 5> kCellColors = {0x4DA3FF, 0x3DCB6C, 0xFF8A3D, 0x3DCB6C, 0x4DA3FF};

/// The five cells of the multiplier bar, drawn at their exact size.
eng::Sprite BarCells() {
  // The picture is painted at the same 900 by 120 that the bar is shown at, so its cells line up
  // with the labels and the handle laid over it.
  const int w = static_cast<int>(kBarSize.x);
  const int h = static_cast<int>(kBarSize.y);
  return PaintedIconSprite(w, h, "force_bar", [](eng::ImagePainter& p) {
    p.Fill(Shape::Box({kBarSize.x / 2, kBarSize.y / 2}, kBarSize, 40), ui_style::kInk);
    const float cell = kBarSize.x / 5.0f;
    // Inset by 8 on each side, which leaves a dark rim around the cells.
    const Shape inside = Shape::Box({kBarSize.x / 2, kBarSize.y / 2}, kBarSize - Vec2(16), 32);
    for (int i = 0; i < 5; ++i) {
      const float x0 = cell * static_cast<float>(i);
      // Each cell is 180 wide less 6, so the dark base shows through as a divider: cell 1 covers
      // 183 to 357. The intersection also gives the two outer cells the bar's rounded ends; cell 0
      // would begin at 3 but is cut at 8.
      const Shape part =
          inside.Intersect(Shape::Box({x0 + cell / 2, kBarSize.y / 2}, {cell - 6, kBarSize.y}));
      const Color c = Color::FromHex(kCellColors[static_cast<size_t>(i)]);
      // Shades from 15% brighter to 20% darker. The brighter end is capped at 1, since a full
      // channel such as the orange's red would otherwise reach 1.15.
      p.FillGradient(
          part,
          Color(std::min(1.0f, c.r * 1.15f), std::min(1.0f, c.g * 1.15f), std::min(1.0f, c.b * 1.15f), 1),
          Color(c.r * 0.8f, c.g * 0.8f, c.b * 0.8f, 1));
    }
  });
}

/// A plain, label-only button (transparent body that still catches taps).
eng::Button* TextButton(eng::Object* parent, const std::string& name, const std::string& text, Vec2 position,
                        Vec2 size, eng::Text** label) {
  // The body is fully transparent, yet the button needs it as the area to tap. The text is
  // returned through `label`, which is written without a check, so the caller must pass a valid
  // address.
  eng::UIImage* body = eng::UIFactory::CreateImage(name, parent, Color(1, 1, 1, 0));
  body->GetRectTransform()->Place({0.5f, 0.5f}, position, size);
  auto* button = body->GetObject()->AddComponent<eng::Button>();
  *label = ui_style::Label(body->GetObject(), "Text", text, 64, Color::White(), {0.5f, 0.5f}, {0, 0}, size);
  return button;
}

}  // namespace

// `make` lets the caller attach its own kind of UiWin to the root; an empty function gives the
// plain one. Its result is used at once, so it must not return null.
UiWin* BuildWinScreen(eng::Object* screens, const DataTexture& icons,
                      const std::function<UiWin*(eng::Object&)>& make) {
  eng::RectTransform* root = ui_style::Fill(screens, "UiWin");
  eng::Object* o = root->GetObject();
  UiWin* win = make ? make(*o) : o->AddComponent<UiWin>();
  ui_style::Veil(o);
  // Everything except the veil hangs under this node, so moving or scaling objPanel leaves the
  // dark background covering the screen.
  eng::RectTransform* content = ui_style::Fill(o, "Content");
  win->objPanel = content->GetTransform();
  eng::Object* c = content->GetObject();

  // Created before the title and the coin so that the rays turn behind them, and kept in a node of
  // its own so they can be switched as one.
  eng::RectTransform* fx = ui_style::Fill(c, "Fx");
  SpinningRays(fx->GetObject(), {0, 280}, 980, ui_style::kCoin.WithAlpha(0.55f));
  win->objFx = fx->GetObject();

  ui_style::Label(c, "TxtTitle", "YOU SURVIVED!", 112, ui_style::kCoin, {0.5f, 0.5f}, {0, 580}, {1000, 160});
  ui_style::Image(c, "Coin", icons.IconCoinLuckyWheel, Color::White(), {0.5f, 0.5f}, {0, 280}, Vec2(400));

  eng::UIImage* bar =
      ui_style::Image(c, "ForceBar", BarCells(), Color::White(), {0.5f, 0.5f}, {0, -20}, kBarSize);
  const float cell = kBarSize.x / 5.0f;
  // Has to be attached before the labels are made, because the multipliers they print are read
  // from its `values`.
  auto* forceBar = bar->GetObject()->AddComponent<ForceBar>();
  for (int i = 0; i < 5; ++i) {
    // Labels are centred in their cells, at x 90, 270, 450, 630 and 810 from the bar's left end.
    // Each is 20 narrower than its cell.
    ui_style::Label(bar->GetObject(), fmt::format("Cell{}", i + 1),
                    fmt::format("x{}", forceBar->values[static_cast<size_t>(i)]), 56, Color::White(),
                    {0.0f, 0.5f}, {cell * (static_cast<float>(i) + 0.5f), 0}, {cell - 20, 90});
  }
  // Anchored to the bar's left end, so its x is measured in the same units as the cells.
  eng::RectTransform* handle = ui_style::Place(bar->GetObject(), "Handle", {0.0f, 0.5f}, {0, 0}, {60, 190});
  // The dark pill is 20 larger than the white needle both ways, which leaves a 10 unit outline
  // that keeps the needle visible over light cells.
  ui_style::Image(handle->GetObject(), "Edge", ui_style::PillSprite(), ui_style::kInk, {0.5f, 0.5f}, {0, 0},
                  {44, 186});
  ui_style::Image(handle->GetObject(), "Needle", ui_style::PillSprite(), Color::White(), {0.5f, 0.5f}, {0, 0},
                  {24, 166});
  ui_style::Image(handle->GetObject(), "Tip", ui_icons::Star(true), Color::White(), {0.5f, 1.0f}, {0, 10},
                  Vec2(80));
  forceBar->handle = handle;
  // The handle may travel the full bar, 0 to 900, so at 450 it points to the middle of the third
  // cell. These limits have to follow kBarSize.
  forceBar->MinPosition = 0.0f;
  forceBar->MaxPosition = kBarSize.x;
  win->forceBar = forceBar;

  // The multiply button: child 0 the video offer, child 1 the free one (the first two days).
  eng::Button* multiply =
      ui_style::ChunkyButton(c, "BtnX3Coin", "", ui_style::kGo, {0.5f, 0.5f}, {0, -290}, {740, 230});
  // The two offers fill the same button and overlap, and both are left active here, so one has to
  // be hidden before the screen is shown.
  eng::RectTransform* video = ui_style::Fill(multiply->GetObject(), "Video");
  ui_style::Image(video->GetObject(), "Icon", ui_icons::Video(), Color::White(), {0.5f, 0.5f}, {-230, 8},
                  Vec2(150));
  win->txtCoinBonus = ui_style::Label(video->GetObject(), "TxtCoinBonus", "+0", 100, Color::White(),
                                      {0.5f, 0.5f}, {70, 8}, {440, 150});
  eng::RectTransform* free = ui_style::Fill(multiply->GetObject(), "Free");
  ui_style::Image(free->GetObject(), "Icon", icons.IconCoin, Color::White(), {0.5f, 0.5f}, {-230, 8},
                  Vec2(140));
  // Each offer has its own amount text, so a new bonus must be written to the one that is visible.
  win->txtCoinBonusFree = ui_style::Label(free->GetObject(), "TxtCoinBonusFree", "+0", 100, Color::White(),
                                          {0.5f, 0.5f}, {70, 8}, {440, 150});
  win->btnX3Coin = multiply;

  eng::Button* collect = ui_style::ChunkyButton(c, "BtnCollectGold", "COLLECT 0", ui_style::kPanelEdge,
                                                {0.5f, 0.5f}, {0, -540}, {600, 140}, 60);
  win->btnCollectGold = collect;
  eng::UIImage* key =
      ui_style::Image(c, "KeyFly", icons.GetIconKey(true), Color::White(), {0.5f, 0.5f}, {0, 120}, Vec2(170));
  // Hidden until it is needed; its transform is kept in imgKeyFly so that it can be moved.
  key->GetObject()->SetActive(false);
  win->imgKeyFly = key->GetRectTransform();
  // Finds the label that ChunkyButton made by the child name "Text" and uses it unchecked.
  // Renaming that child would break this line.
  win->txtCoin = collect->GetObject()->FindChild("Text")->GetComponent<eng::Text>();

  o->SetActive(false);
  return win;
}

// The only builder here that takes no DataTexture, since its pictures come from ui_icons and the
// built-in shapes.
UiLose* BuildLoseScreen(eng::Object* screens) {
  eng::RectTransform* root = ui_style::Fill(screens, "UiLose");
  eng::Object* o = root->GetObject();
  auto* lose = o->AddComponent<UiLose>();
  ui_style::Veil(o, Color(0.14f, 0.01f, 0.05f, 0.82f));

  ui_style::Label(o, "TxtTitle", "ELIMINATED", 136, ui_style::kDanger, {0.5f, 0.5f}, {0, 640}, {1000, 180});
  // Why: a short caption under the title, on a dark pill so it reads over any scene.
  eng::RectTransform* pill = ui_style::Place(o, "Cause", {0.5f, 0.5f}, {0, 480}, {760, 110});
  ui_style::Image(pill->GetObject(), "Pill", ui_style::PillSprite(), Color(0, 0, 0, 0.55f), {0.5f, 0.5f},
                  {0, 0}, {760, 110});
  lose->txtCause = ui_style::Label(pill->GetObject(), "TxtCause", "", 72, Color::White(), {0.5f, 0.5f},
                                   {0, 0}, {740, 100});
  // The pill is the parent of the caption, so this one object shows or hides both. It starts
  // hidden because the caption is still empty.
  lose->objCause = pill->GetObject();
  pill->GetObject()->SetActive(false);
  ui_style::Image(o, "Mark", ui_icons::Eliminated(), Color::White(), {0.5f, 0.5f}, {0, 250}, Vec2(300));
  ui_style::Label(o, "TxtOffer", "SECOND CHANCE?", 64, Color::White(), {0.5f, 0.5f}, {0, 60}, {900, 90});

  eng::Button* skip =
      ui_style::ChunkyButton(o, "BtnSkipLevel", "", ui_style::kGo, {0.5f, 0.5f}, {0, -180}, {740, 240});
  eng::Object* s = skip->GetObject();
  // The timer is a stack at one spot: a faint disc, a white ring, a dark green ring over it, and
  // the video icon in the middle.
  ui_style::Image(s, "Timer", eng::UISprites::Circle(), Color(0, 0, 0, 0.25f), {0.5f, 0.5f}, {-240, 8},
                  Vec2(170));
  ui_style::Image(s, "TimerRing", eng::UISprites::Ring(0.16f), Color::White(), {0.5f, 0.5f}, {-240, 8},
                  Vec2(170));
  eng::UIImage* countdown = ui_style::Image(s, "ImgSkipLevelBg", eng::UISprites::Ring(0.16f),
                                            Color::FromHex(0x1F7A3A), {0.5f, 0.5f}, {-240, 8}, Vec2(170));
  // The green ring is drawn as a part of a circle. At amount 0 the white ring below is fully
  // visible, and at 0.25 a quarter of it is covered, so raising the amount runs the countdown.
  countdown->SetType(eng::ImageType::Filled);
  countdown->SetFillMethod(eng::FillMethod::Radial360);
  countdown->SetFillOrigin(2);
  countdown->SetFillAmount(0.0f);
  ui_style::Image(s, "Icon", ui_icons::Video(), Color::White(), {0.5f, 0.5f}, {-240, 8}, Vec2(100));
  lose->imgSkipLevelBg = countdown;
  lose->txtSkipLevel =
      ui_style::Label(s, "TxtSkipLevel", "REVIVE", 100, Color::White(), {0.5f, 0.5f}, {70, 8}, {440, 150});
  lose->btnSkipLevel = skip;

  // Filled in by TextButton, so it must be copied to txtRetry only after that call.
  eng::Text* retryLabel = nullptr;
  lose->btnRetry = TextButton(o, "BtnRetry", "RETRY", {0, -470}, {520, 130}, &retryLabel);
  lose->txtRetry = retryLabel;

  o->SetActive(false);
  return lose;
}

PopupRewardEndGame* BuildRewardPopup(eng::Object* screens, const DataTexture& icons) {
  eng::RectTransform* root = ui_style::Fill(screens, "PopupRewardEndGame");
  eng::Object* o = root->GetObject();
  auto* popup = o->AddComponent<PopupRewardEndGame>();
  // Keeps the address and not a copy, so `icons` must live at least as long as the popup.
  popup->dataTexture = &icons;
  ui_style::Veil(o);

  const ui_style::PanelParts panel = ui_style::Panel(o, "Panel", {900, 1120}, {0, 20});
  popup->objPanel = panel.root->GetTransform();
  eng::Object* p = panel.root->GetObject();
  ui_style::Label(p, "TxtTitle", "NEW ITEM!", 100, ui_style::kCoin, {0.5f, 0.5f}, {0, 440}, {800, 140});
  // Holds only the rays. The icon and the amount are children of the panel, so hiding
  // objParentRewards leaves them in place.
  eng::RectTransform* rewards = ui_style::Fill(p, "Rewards");
  SpinningRays(rewards->GetObject(), {0, 110}, 820, ui_style::kCoin.WithAlpha(0.5f));
  popup->objParentRewards = rewards->GetObject();
  popup->imgIcon =
      ui_style::Image(p, "ImgIcon", icons.IconCoin, Color::White(), {0.5f, 0.5f}, {0, 110}, Vec2(380));
  // Sits below the icon at y -150 and starts active, so it has to be hidden when there is no
  // amount to tell.
  popup->txtCoinReplace =
      ui_style::Label(p, "TxtCoinReplace", "+0", 100, ui_style::kCoin, {0.5f, 0.5f}, {0, -150}, {600, 130});

  popup->btnClaim =
      ui_style::ChunkyButton(p, "BtnClaim", "CLAIM", ui_style::kGo, {0.5f, 0.5f}, {0, -380}, {560, 180}, 88);
  // Shares its position with the claim button and is a little wider, so it covers CLAIM while both
  // are active; the popup has to show one of them.
  eng::Button* video =
      ui_style::ChunkyButton(p, "BtnVideo", "", ui_style::kGo, {0.5f, 0.5f}, {0, -380}, {600, 180});
  ui_style::Image(video->GetObject(), "Icon", ui_icons::Video(), Color::White(), {0.5f, 0.5f}, {-170, 8},
                  Vec2(120));
  ui_style::Label(video->GetObject(), "Text", "GET IT", 84, Color::White(), {0.5f, 0.5f}, {60, 8},
                  {360, 130});
  popup->btnVideo = video;

  // The picture is also the button's body, so the whole 120 unit square takes the tap. It is
  // anchored to the panel's top right corner, 30 in from each side.
  eng::UIImage* close = eng::UIFactory::CreateImage("BtnClose", p, Color::White());
  close->SetSprite(ui_icons::Close());
  close->GetRectTransform()->Place({1.0f, 1.0f}, {-30, -30}, Vec2(120));
  popup->btnClose = close->GetObject()->AddComponent<eng::Button>();

  o->SetActive(false);
  return popup;
}

}  // namespace game::ui_layout
