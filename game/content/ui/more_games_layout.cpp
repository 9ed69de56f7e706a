// Layout of the more-games panel: four tiles, each a creative with the app's name and line under it.
#include "content/ui/meta_icons.h"
#include "content/ui/ui_layouts.h"
#include "content/ui/ui_style.h"
#include "eng/core/object.h"
#include "eng/ui/button.h"
#include "eng/ui/raw_image.h"
#include "eng/ui/rect_transform.h"
#include "eng/ui/text.h"
#include "eng/ui/ui_factory.h"
#include "eng/ui/ui_image.h"
#include "eng/video/video_player.h"
#include "ui/app_info_item.h"
#include "ui/more_game_panel.h"

namespace game::ui_layout {
namespace {

using eng::Color;
using eng::Vec2;

// Builds the more-games panel under the screens object and returns it hidden. BuildMoreGames lays
// out the veil, box, ribbon and close button, then calls Tile for four spots and keeps the results
// in the panel's list in that order. Tile puts the item, its button and its video player on the
// card itself, while the visible parts go into a child group that the item holds as gAds. Name and
// line labels start empty, since no app data is read here.
AppInfoItem* Tile(eng::Object* parent, int index, Vec2 at) {
  eng::UIImage* card = ui_style::Image(parent, "Tile" + std::to_string(index), ui_style::PanelSprite(),
                                       ui_style::kPanelEdge, {0.5f, 0.5f}, at, {420, 520});
  // The tile's button is added to this same object, so the card's whole image serves as its tap
  // area.
  card->SetRaycastTarget(true);
  eng::Object* o = card->GetObject();
  auto* tile = o->AddComponent<AppInfoItem>();
  tile->btnOpen = o->AddComponent<eng::Button>();
  tile->videoPlayer = o->AddComponent<eng::VideoPlayer>();
  eng::RectTransform* group = ui_style::Fill(o, "Group");
  tile->gAds = group->GetObject();
  auto* icon = eng::UIFactory::CreateImage("Frame", group->GetObject(), ui_style::kInk);
  icon->GetRectTransform()->Place({0.5f, 1.0f}, {0, -170}, {380, 300});
  eng::RectTransform* picture = eng::UIFactory::CreateRect("Icon", icon->GetObject());
  // Insetting the picture by 6 units on each side leaves a rim of the ink-coloured frame showing:
  // 368 x 288 inside 380 x 300.
  picture->Stretch({6, 6, 6, 6});
  tile->Icon = picture->GetObject()->AddComponent<eng::RawImage>();
  tile->Name =
      ui_style::Label(group->GetObject(), "Name", "", 56, Color::White(), {0.5f, 0.0f}, {0, 175}, {390, 70});
  tile->Des =
      ui_style::Label(group->GetObject(), "Des", "", 34, ui_style::kCoin, {0.5f, 0.0f}, {0, 118}, {390, 46});
  // This is only the look of a button: it can't be pressed and no pointer to it is kept. The tile
  // is opened through btnOpen on the card.
  ui_style::ChunkyButton(group->GetObject(), "Play", "PLAY", ui_style::kGo, {0.5f, 0.0f}, {0, 52}, {220, 66},
                         40)
      ->SetInteractable(false);
  return tile;
}

}  // namespace

MoreGamePanel* BuildMoreGames(eng::Object* screens) {
  eng::RectTransform* root = ui_style::Fill(screens, "MoreGamePanel");
  eng::Object* o = root->GetObject();
  auto* panel = o->AddComponent<MoreGamePanel>();
  ui_style::Veil(o);
  const ui_style::PanelParts box = ui_style::Panel(o, "Panel", {1000, 1400}, {0, -60});
  eng::Object* p = box.root->GetObject();
  eng::UIImage* ribbon = ui_style::Image(p, "Title", ui_style::ButtonSprite(), ui_style::kAccent,
                                         {0.5f, 1.0f}, {0, 0}, {640, 160});
  ui_style::Label(ribbon->GetObject(), "Text", "MORE GAMES", 92, Color::White(), {0.5f, 0.5f}, {0, 8},
                  {580, 130});
  panel->btnClose = CloseButton(p, {1.0f, 1.0f}, {-40, -40});
  // Columns are 460 apart and rows 560, so 420 x 520 tiles leave a gap of 40 both ways.
  const Vec2 spots[] = {{-230, 290}, {230, 290}, {-230, -270}, {230, -270}};
  for (int i = 0; i < 4; ++i) panel->listGames.emplace_back(Tile(p, i, spots[i]));
  panel->noGames = ui_style::Label(p, "NoGames", "NO GAMES RIGHT NOW", 64, Color::White(), {0.5f, 0.5f},
                                   {0, 0}, {860, 120})
                       ->GetObject();
  o->SetActive(false);
  return panel;
}

}  // namespace game::ui_layout
