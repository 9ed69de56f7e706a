// Layout of the lucky wheel: the wheel with its pointer, the spin buttons with the free-spin clock,
// and the spin counter's milestone bar.
#include <cmath>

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
#include "ui/item_free_reward.h"
#include "ui/lucky_wheel.h"
#include "ui/reward_lucky_wheel.h"

namespace game::ui_layout {
namespace {

using eng::Color;
using eng::Vec2;

// The wheel's diameter. The pointer's height is derived from it, but the slot radius is not: it
// must stay well under half of this for the rewards to lie on the face.
constexpr float kWheel = 860.0f;
constexpr float kSlotRadius = 290.0f;
// One width for the fill, the row of marks and the component's WidthBar, so a distance along the
// bar means the same in all three.
constexpr float kBarWidth = 755.0f;

RewardLuckyWheel* Slot(eng::Object* wheel, int index, const DataTexture& icons) {
  // Slot 0 is at the top and the index runs clockwise, since x takes the sine and y the cosine:
  // slot 1 lands near (205, 205) and slot 2 at (290, 0). The 45-degree step divides the circle
  // into eight, so it has to agree with NUMBER_PIECE_OF_WHEEL.
  const float a = 45.0f * static_cast<float>(index) * 3.14159265f / 180.0f;
  eng::RectTransform* root =
      ui_style::Place(wheel, "Slot" + std::to_string(index), {0.5f, 0.5f},
                      {kSlotRadius * std::sin(a), kSlotRadius * std::cos(a)}, {200, 220});
  auto* slot = root->GetObject()->AddComponent<RewardLuckyWheel>();
  eng::UIImage* icon = ui_style::Image(root->GetObject(), "Icon", icons.IconCoinLuckyWheel, Color::White(),
                                       {0.5f, 0.5f}, {0, 24}, Vec2(140));
  // The image and its transform are kept separately, as are the number's text and transform below,
  // so the picture can be swapped and the element moved without a lookup.
  slot->iconReward = icon;
  slot->transIcon = icon->GetTransform();
  eng::Text* number = ui_style::Label(root->GetObject(), "TxtNumber", "0", 56, Color::White(), {0.5f, 0.5f},
                                      {0, -72}, {200, 70});
  slot->txtNumberCoin = number;
  slot->tranNumberCoin = number->GetTransform();
  return slot;
}

}  // namespace

// Builds the whole screen, stores in the component each element that changes at run time, and
// returns it hidden. Elements are made back to front, so the order of the calls decides what
// covers what.
LuckyWheel* BuildLuckyWheel(eng::Object* screens, const DataTexture& icons) {
  eng::RectTransform* root = ui_style::Fill(screens, "LuckyWheel");
  eng::Object* o = root->GetObject();
  auto* wheel = o->AddComponent<LuckyWheel>();
  wheel->WidthBar = kBarWidth;
  ui_style::Veil(o);

  eng::UIImage* ribbon = ui_style::Image(o, "Title", ui_style::ButtonSprite(), ui_style::kAccent,
                                         {0.5f, 1.0f}, {0, -235}, {700, 150});
  ui_style::Label(ribbon->GetObject(), "Text", "LUCKY WHEEL", 96, Color::White(), {0.5f, 0.5f}, {0, 8},
                  {640, 130});
  wheel->btnClose = CloseButton(o, {1.0f, 1.0f}, {-90, -235});

  // Made before the wheel so that it stays behind it; at 1200 units against the wheel's 860, the
  // rays show all around the rim.
  SpinningRays(o, {0, 140}, 1200, ui_style::kCoin.WithAlpha(0.25f));
  eng::UIImage* face = ui_style::Image(o, "Wheel", meta_icons::WheelFace(LuckyWheel::NUMBER_PIECE_OF_WHEEL),
                                       Color::White(), {0.5f, 0.5f}, {0, 140}, Vec2(kWheel));
  // The component gets the transform of the face. The slots are children of that face, so turning
  // it carries the rewards along.
  wheel->wheel = face->GetTransform();
  for (int i = 0; i < LuckyWheel::NUMBER_PIECE_OF_WHEEL; ++i)
    wheel->listItemRewards.emplace_back(Slot(face->GetObject(), i, icons));
  // The pointer belongs to the screen, not to the face, so it stays put while the wheel turns. Its
  // centre is at 140 + 430 - 10 = 560, just inside the top of the rim.
  ui_style::Image(o, "Pointer", meta_icons::Pointer(), Color::White(), {0.5f, 0.5f},
                  {0, 140 + kWheel / 2 - 10}, Vec2(150));

  // Spin buttons: free (with its clock) and video (with today's spins left).
  eng::Button* free = ui_style::ChunkyButton(o, "BtnFreeSpin", "FREE SPIN", ui_style::kGo, {0.5f, 0.5f},
                                             {-230, -420}, {420, 180}, 70);
  wheel->btnFreeSpin = free;
  eng::UIImage* clock = ui_style::Image(o, "Clock", ui_style::PillSprite(), ui_style::kInk.WithAlpha(0.8f),
                                        {0.5f, 0.5f}, {-230, -545}, {330, 76});
  // The component gets the pill's object, so switching that off hides the clock text with it. It
  // starts hidden, and "30M 00S" is only a placeholder.
  wheel->objClockFreeSpin = clock->GetObject();
  wheel->txtClockFreeSpin = ui_style::Label(clock->GetObject(), "TxtClock", "30M 00S", 50, ui_style::kCoin,
                                            {0.5f, 0.5f}, {0, 2}, {300, 66});
  clock->GetObject()->SetActive(false);

  eng::Button* video =
      ui_style::ChunkyButton(o, "BtnVideoSpin", "", ui_style::kSky, {0.5f, 0.5f}, {230, -420}, {420, 180});
  ui_style::Image(video->GetObject(), "Icon", ui_icons::Video(), Color::White(), {0.5f, 0.5f}, {-120, 8},
                  Vec2(110));
  ui_style::Label(video->GetObject(), "Text", "SPIN", 76, Color::White(), {0.5f, 0.5f}, {50, 8}, {220, 110});
  // The badge is a child of the video button, so it moves and hides with it. Its centre lies 10
  // units in from the top right corner.
  eng::UIImage* badge = ui_style::Image(video->GetObject(), "Badge", eng::UISprites::Circle(),
                                        ui_style::kDanger, {1.0f, 1.0f}, {-10, -10}, Vec2(80));
  wheel->txtNumberDaily = ui_style::Label(badge->GetObject(), "TxtDaily", "3", 48, Color::White(),
                                          {0.5f, 0.5f}, {0, 2}, {70, 60});
  wheel->btnVideoSpin = video;

  // The spin counter's bar and its milestones.
  ui_style::Label(o, "TxtBar", "SPIN REWARDS", 48, Color::White(), {0.5f, 0.5f}, {0, -655}, {700, 60});
  // The track is 20 units wider and 16 higher than the fill, which leaves a dark edge of 10 units
  // at the ends and 8 above and below.
  eng::UIImage* track = ui_style::Image(o, "Bar", ui_style::PillSprite(), ui_style::kInk, {0.5f, 0.5f},
                                        {0, -770}, {kBarWidth + 20, 44});
  eng::UIImage* fill = ui_style::Image(track->GetObject(), "Fill", ui_style::PillSprite(), ui_style::kCoin,
                                       {0.5f, 0.5f}, {0, 0}, {kBarWidth, 28});
  // Image has already made this sliced because the pill has a border. The type must be replaced
  // afterwards, since the fill amount applies to a filled image.
  fill->SetType(eng::ImageType::Filled);
  fill->SetFillMethod(eng::FillMethod::Horizontal);
  fill->SetFillAmount(0.0f);
  wheel->imgBarProcessWatchVideo = fill;
  // An empty rectangle exactly over the fill. Its children are anchored to its left edge, so their
  // x is the distance along the bar: 0 is the start and 755 the end.
  eng::RectTransform* marks =
      ui_style::Place(track->GetObject(), "Marks", {0.5f, 0.5f}, {0, 0}, {kBarWidth, 28});
  // All three milestones are made at x = 0; their places along the bar are not set here. The list
  // keeps them in index order.
  for (size_t i = 0; i < 3; ++i) {
    eng::UIImage* bg =
        ui_style::Image(marks->GetObject(), "Milestone" + std::to_string(i), eng::UISprites::Circle(),
                        Color::White(), {0.0f, 0.5f}, {0, 10}, Vec2(120));
    auto* item = bg->GetObject()->AddComponent<ItemFreeReward>();
    item->imgBg = bg;
    // The order matters to whoever picks by index: entry 0 is the background made with true, entry
    // 1 the one made with false.
    item->listSprBg = {ui_icons::ShopBackground(true), ui_icons::ShopBackground(false)};
    bg->SetColor(Color::White());
    item->icon = ui_style::Image(bg->GetObject(), "Icon", icons.IconCoin, Color::White(), {0.5f, 0.5f},
                                 {0, 0}, Vec2(96));
    eng::UIImage* count = ui_style::Image(bg->GetObject(), "Count", eng::UISprites::Circle(),
                                          ui_style::kAccent, {0.5f, 0.0f}, {0, -20}, Vec2(58));
    item->txtNumberSpin = ui_style::Label(count->GetObject(), "TxtSpin", "0", 38, Color::White(),
                                          {0.5f, 0.5f}, {0, 1}, {54, 48});
    wheel->listItemFreeSpin.emplace_back(item);
  }
  // Made after the milestones so that it is drawn over them, and raised 55 units above the bar's
  // middle line.
  eng::UIImage* marker = ui_style::Image(marks->GetObject(), "Marker", ui_style::PillSprite(),
                                         ui_style::kDanger, {0.0f, 0.5f}, {0, 55}, {96, 64});
  // The rectangle is kept so the marker can be moved along the bar: halfway would be x = 377.5.
  wheel->rectPointNumberWatchVideoSpin = marker->GetRectTransform();
  wheel->txtNumberWatchVideo = ui_style::Label(marker->GetObject(), "TxtCount", "0", 44, Color::White(),
                                               {0.5f, 0.5f}, {0, 2}, {84, 56});

  o->SetActive(false);
  return wheel;
}

}  // namespace game::ui_layout
