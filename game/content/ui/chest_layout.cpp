// Layout of the chest-key popup: the prize on top, the keys, nine chests and the video, done and
// close buttons.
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
#include "ui/item_chest.h"
#include "ui/popup_chest_key.h"

namespace game::ui_layout {
namespace {

using eng::Color;
using eng::Vec2;

// Builds the chest-key popup and wires it up. BuildChestPopup creates the panel from top to
// bottom, calling Chest once for each of the nine cells, and stores the buttons, keys and chests
// in PopupChestKey's fields. Overlapping pictures rely on creation order, since later ones are
// drawn over earlier ones. The popup is handed back inactive.
constexpr int kChests = 9;
// Serves as both the size of a chest's cell and the distance between cells, so neighbouring cells
// touch without overlapping.
constexpr float kChestCell = 250.0f;

// Stacks both states of a chest in one cell: the open picture first, the closed one over it, then
// the coin, reward icon and amount on top. All of them are left active here, so ItemChest has to
// choose what shows.
ItemChest* Chest(eng::Object* parent, int index, Vec2 at, const DataTexture& icons) {
  eng::RectTransform* root =
      ui_style::Place(parent, "Chest" + std::to_string(index), {0.5f, 0.5f}, at, Vec2(kChestCell));
  eng::Object* o = root->GetObject();
  auto* chest = o->AddComponent<ItemChest>();
  eng::UIImage* opened = ui_style::Image(o, "Opened", meta_icons::Chest(true),
                                         Color::White().WithAlpha(0.55f), {0.5f, 0.5f}, {0, -10}, Vec2(220));
  chest->objOpened = opened->GetObject();
  eng::UIImage* closed = ui_style::Image(o, "BtnChest", meta_icons::Chest(false), Color::White(),
                                         {0.5f, 0.5f}, {0, 0}, Vec2(226));
  // The closed picture has to catch taps because it carries the button itself. Hiding it therefore
  // also makes the chest untappable.
  closed->SetRaycastTarget(true);
  chest->btnChest = closed->GetObject()->AddComponent<eng::Button>();
  chest->objRewardCoin =
      ui_style::Image(o, "Coin", icons.IconCoin, Color::White(), {0.5f, 0.5f}, {0, 24}, Vec2(140))
          ->GetObject();
  // The coin is only a starting picture; the field is kept so that the real reward can replace it.
  chest->imgIconReward =
      ui_style::Image(o, "Icon", icons.IconCoin, Color::White(), {0.5f, 0.5f}, {0, 24}, Vec2(170));
  chest->txtAmountCoin =
      ui_style::Label(o, "TxtAmount", "+0", 60, ui_style::kCoin, {0.5f, 0.5f}, {0, -78}, {240, 76});
  return chest;
}

}  // namespace

PopupChestKey* BuildChestPopup(eng::Object* screens, const DataTexture& icons) {
  eng::RectTransform* root = ui_style::Fill(screens, "PopupChestKey");
  eng::Object* o = root->GetObject();
  auto* popup = o->AddComponent<PopupChestKey>();
  ui_style::Veil(o);

  const ui_style::PanelParts panel = ui_style::Panel(o, "Panel", {1000, 1640}, {0, -40});
  eng::Object* p = panel.root->GetObject();
  ui_style::Label(p, "TxtTitle", "OPEN THE CHESTS!", 80, ui_style::kCoin, {0.5f, 1.0f}, {0, -95}, {780, 110});
  SpinningRays(p, {0, 500}, 460, ui_style::kCoin.WithAlpha(0.45f));
  popup->imgIconReward =
      ui_style::Image(p, "ImgIconReward", icons.IconCoin, Color::White(), {0.5f, 0.5f}, {0, 500}, Vec2(250));
  ui_style::Label(p, "TxtPrize", "GRAND PRIZE", 44, Color::White(), {0.5f, 0.5f}, {0, 350}, {500, 60});

  eng::UIImage* keys = ui_style::Image(p, "Keys", ui_style::PillSprite(), ui_style::kInk.WithAlpha(0.7f),
                                       {0.5f, 0.5f}, {0, 260}, {420, 110});
  // Each key is drawn twice at the same x (-124, 0 or 124): the empty slot below and the full key
  // above. Only the full ones go into listObjKeys, so hiding an entry uncovers its slot.
  for (int i = 0; i < 3; ++i) {
    const float x = -124.0f + 124.0f * static_cast<float>(i);
    ui_style::Image(keys->GetObject(), "KeySlot" + std::to_string(i), icons.GetIconKey(false), Color::White(),
                    {0.5f, 0.5f}, {x, 0}, Vec2(96));
    popup->listObjKeys.emplace_back(ui_style::Image(keys->GetObject(), "Key" + std::to_string(i),
                                                    icons.GetIconKey(true), Color::White(), {0.5f, 0.5f},
                                                    {x, 0}, Vec2(96))
                                        ->GetObject());
  }

  for (int i = 0; i < kChests; ++i) {
    // Column from the remainder, row from the whole division: index 5 gives column 1 and row 1, so
    // it lands at (250, -170). The rows sit at y 80, -170 and -420.
    const Vec2 at(kChestCell * static_cast<float>(i % 3 - 1), 80.0f - kChestCell * static_cast<float>(i / 3));
    popup->listChest.emplace_back(Chest(p, i, at, icons));
  }

  // This button and the done button are placed on the same spot, so showing both at once would put
  // DONE over this one.
  eng::Button* video =
      ui_style::ChunkyButton(p, "BtnVideo", "", ui_style::kSky, {0.5f, 0.0f}, {0, 110}, {560, 170});
  ui_style::Image(video->GetObject(), "Icon", ui_icons::Video(), Color::White(), {0.5f, 0.5f}, {-170, 8},
                  Vec2(110));
  ui_style::Label(video->GetObject(), "Text", "+3 KEYS", 76, Color::White(), {0.5f, 0.5f}, {50, 8},
                  {340, 110});
  popup->btnVideo = video;
  popup->btnDone =
      ui_style::ChunkyButton(p, "BtnDone", "DONE", ui_style::kGo, {0.5f, 0.0f}, {0, 110}, {480, 170}, 84);
  popup->btnClose = CloseButton(p, {1.0f, 1.0f}, {-20, -20}, 120);

  // Switched off last, once the tree is complete and its fields are set.
  o->SetActive(false);
  return popup;
}

}  // namespace game::ui_layout
