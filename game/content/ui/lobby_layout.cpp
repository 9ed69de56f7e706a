// Layout of the lobby screen and the top bar.
#include "content/ui/meta_icons.h"
#include "content/ui/ui_icons.h"
#include "content/ui/ui_layouts.h"
#include "content/ui/ui_style.h"
#include "data/data_texture.h"
#include "eng/core/object.h"
#include "eng/ui/button.h"
#include "eng/ui/rect_transform.h"
#include "eng/ui/text.h"
#include "eng/ui/ui_image.h"
#include "ui/ui_main_lobby.h"
#include "ui/ui_top.h"

namespace game::ui_layout {
namespace {

using eng::Color;
using eng::Vec2;

// Builds the object trees of the top bar and the lobby, and hands the parts that change at run
// time to the UiTop and UiMainLobby components through their fields. Siblings are made back to
// front, so shades come before the labels and buttons drawn over them. Both builders keep the
// address of the icon catalogue, which must outlive the screens. The lobby also takes a settings
// button made elsewhere, so that button has to exist first.
constexpr Color kShade = Color(0.06f, 0.03f, 0.14f, 0.62f);
// The same colour as kShade with zero alpha, so a gradient between the two changes only in opacity
// and not in tint.
constexpr Color kClear = Color(0.06f, 0.03f, 0.14f, 0.0f);

/// A red dot with "!" on a button's corner.
void Badge(eng::Object* button, float diameter) {
  // The offset from the button's centre scales with its diameter: 190 gives 68.4 right and 72.2
  // up.
  const Vec2 corner(diameter * 0.36f, diameter * 0.38f);
  eng::UIImage* dot = ui_style::Image(button, "Badge", eng::UISprites::Circle(), ui_style::kInk, {0.5f, 0.5f},
                                      corner, Vec2(78));
  // The 64-unit red disc over the 78-unit ink one leaves a 7-unit dark rim. Disc and mark are
  // children of the ink disc, so the pulse below scales all three together.
  ui_style::Image(dot->GetObject(), "Dot", eng::UISprites::Circle(), ui_style::kDanger, {0.5f, 0.5f}, {0, 0},
                  Vec2(64));
  ui_style::Label(dot->GetObject(), "Mark", "!", 50, Color::White(), {0.5f, 0.5f}, {0, 2}, {60, 60});
  Pulse(dot->GetObject(), 1.18f, 0.45f);
}

}  // namespace

UiTop* BuildTopBar(eng::Object* canvas, const DataTexture& icons) {
  eng::RectTransform* root = ui_style::Fill(canvas, "UiTop");
  auto* top = root->GetObject()->AddComponent<UiTop>();
  top->dataTexture = &icons;

  top->btnSetting = ui_style::IconButton(root->GetObject(), "BtnSetting", ui_icons::Gear(),
                                         ui_style::kPanelEdge, "", {0.0f, 1.0f}, {110, -110}, 140);

  eng::UIImage* pill = ui_style::Image(root->GetObject(), "Coins", ui_style::PillSprite(), kShade,
                                       {1.0f, 1.0f}, {-230, -110}, {380, 104});
  // At 150 units the coin is taller than the 104-unit pill, so it stands out above and below it.
  // The gold label is shifted 50 to the right to make room for it.
  eng::UIImage* coin = ui_style::Image(pill->GetObject(), "CoinIcon", icons.IconCoin, Color::White(),
                                       {0.0f, 0.5f}, {20, 4}, Vec2(150));
  top->transCoin = coin->GetTransform();
  top->txtGold = ui_style::Label(pill->GetObject(), "TxtGold", "0", 66, Color::White(), {0.5f, 0.5f}, {50, 2},
                                 {250, 90});

  // The bar starts at its hidden height; its rect goes to the component as objKey so that it can
  // be moved from there.
  eng::UIImage* keyBar = ui_style::Image(root->GetObject(), "KeyBar", ui_style::PillSprite(), kShade,
                                         {0.5f, 1.0f}, {0, kKeyBarHiddenY}, {440, 140});
  top->objKey = keyBar->GetRectTransform();
  top->listImgKeys = KeySlots(keyBar->GetObject(), 3, 112, 128, icons);
  return top;
}

UiMainLobby* BuildLobby(eng::Object* screens, const DataTexture& icons, eng::Button* settings) {
  eng::RectTransform* root = ui_style::Fill(screens, "UiMainLobby");
  eng::Object* o = root->GetObject();
  auto* lobby = o->AddComponent<UiMainLobby>();
  lobby->dataTexture = &icons;
  // The lobby only refers to this button and does not parent it, so hiding the lobby leaves the
  // button's own active state alone.
  lobby->btnSetting = settings;

  // Shades behind the bars keep the labels readable over the lobby scene.
  eng::UIImage* topShade = ui_style::Image(o, "TopShade", ui_style::Gradient(kShade, kClear, "shade_top"),
                                           Color::White(), {0.5f, 1.0f}, {0, -260}, {1080, 520});
  // Anchoring to both top corners makes the shade follow the parent's width instead of staying at
  // the 1080 units it was made with.
  topShade->GetRectTransform()->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  // Between stretched anchors the x delta is added to the parent's width, so it must go back to 0;
  // y remains the plain height of 520.
  topShade->GetRectTransform()->SetSizeDelta({0, 520});
  eng::UIImage* bottomShade =
      ui_style::Image(o, "BottomShade", ui_style::Gradient(kClear, kShade, "shade_bottom"), Color::White(),
                      {0.5f, 0.0f}, {0, 360}, {1080, 720});
  // Stretched like the top shade, but along the bottom edge. Its offset of 360 is half its 720
  // height, which brings a rect placed by its centre down to the screen edge.
  bottomShade->GetRectTransform()->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
  bottomShade->GetRectTransform()->SetSizeDelta({0, 720});

  // The day ribbon and the key slots under it.
  eng::UIImage* ribbon = ui_style::Image(o, "DayRibbon", ui_style::ButtonSprite(), ui_style::kDanger,
                                         {0.5f, 1.0f}, {0, -330}, {640, 190});
  lobby->txtCurentLevel = ui_style::Label(ribbon->GetObject(), "TxtDay", "DAY 1", 120, Color::White(),
                                          {0.5f, 0.5f}, {0, 8}, {580, 150});
  eng::UIImage* keys =
      ui_style::Image(o, "Keys", ui_style::PillSprite(), kShade, {0.5f, 1.0f}, {0, -505}, {420, 130});
  lobby->listImgKeys = KeySlots(keys->GetObject(), 3, 104, 124, icons);

  // Side columns; they slide in from the edges when the lobby opens.
  eng::RectTransform* left = ui_style::Place(o, "AnimationLeft", {0.0f, 0.5f}, {150, -60}, {240, 620});
  // The component gets the whole column, so moving this one object carries both of its buttons.
  lobby->AnimationLeft = left->GetObject();
  lobby->btnLuckySpin = ui_style::IconButton(left->GetObject(), "BtnLuckySpin", ui_icons::Wheel(),
                                             ui_style::kAccent, "SPIN", {0.5f, 0.5f}, {0, 170});
  lobby->btnSkin = ui_style::IconButton(left->GetObject(), "BtnSkin", ui_icons::Shirt(), ui_style::kSky,
                                        "SHOP", {0.5f, 0.5f}, {0, -150});

  eng::RectTransform* right = ui_style::Place(o, "AnimationRight", {1.0f, 0.5f}, {-150, -60}, {240, 620});
  lobby->AnimationRight = right->GetObject();
  eng::Button* gift = ui_style::IconButton(right->GetObject(), "BtnGift", ui_icons::Gift(),
                                           Color::FromHex(0xFF8A3D), "FREE GIFT", {0.5f, 0.5f}, {0, 170});
  // Added after the button's own picture and caption, so the badge draws over them.
  Badge(gift->GetObject(), 190);
  lobby->btnGift = gift;
  lobby->btnUpgrade = ui_style::IconButton(right->GetObject(), "BtnUpgrade", meta_icons::Arrow(),
                                           ui_style::kGo, "UPGRADE", {0.5f, 0.5f}, {0, -150});

  // Shares x 110 and size 140 with the top bar's settings button and sits 190 units lower, which
  // leaves 50 units between the two.
  lobby->btnMoreGames = ui_style::IconButton(o, "BtnMoreGames", meta_icons::Pad(), ui_style::kAccent, "GAMES",
                                             {0.0f, 1.0f}, {110, -300}, 140);

  // PLAY: the biggest thing on screen, gently pulsing.
  eng::Button* play =
      ui_style::ChunkyButton(o, "BtnPlay", "PLAY", ui_style::kGo, {0.5f, 0.0f}, {0, 330}, {660, 220}, 130);
  Pulse(play->GetObject(), 1.05f, 0.7f);
  // PLAY is the button the component knows as btnHide.
  lobby->btnHide = play;

  // Switched off only once everything is built and wired; whoever opens the lobby has to activate
  // it.
  o->SetActive(false);
  return lobby;
}

}  // namespace game::ui_layout
