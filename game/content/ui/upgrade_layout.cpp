// Layout of the upgrade panel: one card per stat with its icon, level, effect and buy buttons.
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
#include "ui/ui_upgrade.h"
#include "ui/ui_upgrade_item.h"

namespace game::ui_layout {
namespace {

using eng::Color;
using eng::Vec2;

// Builds one card centred `y` units above the middle of the panel. Every choice hangs on the one
// `speed` flag, so a type other than Speed gets the money look, while statsType keeps the value
// passed in.
UIUpgradeItem* Card(eng::Object* parent, Stats::Type type, float y, const DataTexture& icons) {
  const bool speed = type == Stats::Type::Speed;
  eng::UIImage* card = ui_style::Image(parent, speed ? "Speed" : "Money", ui_style::PanelSprite(),
                                       ui_style::kPanelEdge, {0.5f, 0.5f}, {0, y}, {880, 420});
  eng::Object* c = card->GetObject();
  auto* item = c->AddComponent<UIUpgradeItem>();
  item->statsType = type;
  eng::UIImage* disc =
      ui_style::Image(c, "IconDisc", eng::UISprites::Circle(), speed ? ui_style::kSky : ui_style::kCoin,
                      {0.0f, 0.5f}, {170, 30}, Vec2(240));
  eng::UIImage* icon =
      ui_style::Image(disc->GetObject(), "Icon", speed ? meta_icons::Bolt() : ui_icons::CoinStack(),
                      Color::White(), {0.5f, 0.5f}, {0, 0}, Vec2(190));
  // The effect gets the transform of the icon, not of the disc, so moving or scaling it leaves the
  // disc still.
  item->upgradeFX = icon->GetTransform();
  // The text box is 540 wide around x = 560, so it starts at 290, exactly where the disc ends (170
  // + 120).
  ui_style::Label(c, "TxtName", speed ? "SPEED" : "MONEY", 80, Color::White(), {0.0f, 1.0f}, {560, -80},
                  {540, 100});
  ui_style::Label(c, "TxtEffect", speed ? "+2% RUN SPEED" : "+1% COINS PER WIN", 44, ui_style::kCoin,
                  {0.0f, 1.0f}, {560, -160}, {540, 60});
  // The level and price texts are placeholders; the item keeps pointers to both labels so they can
  // be rewritten.
  item->txtLevel =
      ui_style::Label(c, "TxtLevel", "Lvl 1", 56, Color::White(), {0.0f, 0.0f}, {170, 60}, {240, 70});

  // The label is empty because the face holds a coin and a price side by side; their offset of 8
  // lifts them off the lip.
  eng::Button* buy =
      ui_style::ChunkyButton(c, "BtnAction", "", ui_style::kGo, {0.0f, 0.0f}, {560, 110}, {440, 150});
  ui_style::Image(buy->GetObject(), "Coin", icons.IconCoin, Color::White(), {0.5f, 0.5f}, {-140, 8},
                  Vec2(110));
  item->txtPrice = ui_style::Label(buy->GetObject(), "TxtPrice", "50", 76, Color::White(), {0.5f, 0.5f},
                                   {40, 8}, {280, 110});
  item->btnAction = buy;
  // This button takes the same rectangle as the buy button and is made after it, so with both
  // active it covers the other. The item holds both, and only one can be pressed at a time.
  eng::Button* video =
      ui_style::ChunkyButton(c, "BtnWatchVideo", "", ui_style::kSky, {0.0f, 0.0f}, {560, 110}, {440, 150});
  ui_style::Image(video->GetObject(), "Icon", ui_icons::Video(), Color::White(), {0.5f, 0.5f}, {-140, 8},
                  Vec2(110));
  ui_style::Label(video->GetObject(), "Text", "FREE", 76, Color::White(), {0.5f, 0.5f}, {40, 8}, {280, 110});
  item->btnWatchVideo = video;
  return item;
}

}  // namespace

UIUpgrade* BuildUpgrade(eng::Object* screens, const DataTexture& icons) {
  eng::RectTransform* root = ui_style::Fill(screens, "UIUpgrade");
  eng::Object* o = root->GetObject();
  auto* panelScreen = o->AddComponent<UIUpgrade>();
  ui_style::Veil(o);
  const ui_style::PanelParts panel = ui_style::Panel(o, "Panel", {980, 1260}, {0, -60});
  eng::Object* p = panel.root->GetObject();
  // Centred on the top edge of the panel, so half of the ribbon's 160 units stands above it.
  eng::UIImage* ribbon =
      ui_style::Image(p, "Title", ui_style::ButtonSprite(), ui_style::kGo, {0.5f, 1.0f}, {0, 0}, {600, 160});
  ui_style::Label(ribbon->GetObject(), "Text", "UPGRADES", 96, Color::White(), {0.5f, 0.5f}, {0, 8},
                  {540, 130});
  panelScreen->btnClose = CloseButton(p, {1.0f, 1.0f}, {-40, -40});
  // The cards are 420 high, so offsets 230 and -260 give spans of 20 to 440 and -470 to -50, with
  // 70 units between them. The items list keeps this order, speed first.
  panelScreen->items.emplace_back(Card(p, Stats::Type::Speed, 230, icons));
  panelScreen->items.emplace_back(Card(p, Stats::Type::Money, -260, icons));
  // The screen is handed over hidden; whoever opens it has to activate its object.
  o->SetActive(false);
  return panelScreen;
}

}  // namespace game::ui_layout
