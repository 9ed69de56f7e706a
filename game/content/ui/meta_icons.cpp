// The meta screens' pictograms.
#include "content/ui/meta_icons.h"

#include <array>
#include <cmath>
#include <string>

#include "content/ui/painted_icons.h"
#include "content/ui/ui_icons.h"
#include "eng/core/color.h"

namespace game::meta_icons {
namespace {

using eng::Color;
using eng::Vec2;

// Paints pictograms from distance-based shapes, layer upon layer, so the order of the fills
// decides what is visible. The usual recipe is a grown copy of the shape in ink, then the shape
// itself on top, which leaves the outline. Each public function keeps its sprites in function
// statics: they are made on the first call, and the returned reference stays valid afterwards.
// Positions are in texels with y running downwards.
const Color kInk = Color::FromHex(0x1A1030);
const Color kGold = Color::FromHex(0xFFC83D);
const Color kGoldDark = Color::FromHex(0xE0921E);
const Color kWhite = Color::White();
const Color kRed = Color::FromHex(0xFF3B5C);

eng::Sprite Icon(const std::string& name, std::function<void(eng::ImagePainter&)> draw) {
  return PaintedIconSprite(ui_icons::kIconSize, ui_icons::kIconSize, name, std::move(draw));
}

// Zero degrees points up and angles run clockwise, hence sine for x and minus cosine for y. Around
// (256, 256) with radius 222, 90 degrees gives (478, 256).
Vec2 OnCircle(Vec2 c, float r, float degrees) {
  const float a = degrees * 3.14159265f / 180.0f;
  return {c.x + r * std::sin(a), c.y - r * std::cos(a)};
}

/// A wedge of a disc from `from` to `to` degrees (clockwise from the top).
Shape Wedge(Vec2 c, float r, float from, float to) {
  std::vector<Vec2> points{c};
  const int steps = 16;
  // Counting up to and including the last step gives 17 arc points, so both end angles are hit
  // exactly. From -45 to 45 they lie 5.625 degrees apart.
  for (int i = 0; i <= steps; ++i) points.push_back(OnCircle(c, r, from + (to - from) * i / steps));
  return Shape::Polygon(points);
}

eng::Sprite DrawChest(bool open) {
  // The flag is captured by value, so the painter does not depend on this call's parameter when it
  // runs.
  return Icon(open ? "chest_open" : "chest", [=](eng::ImagePainter& p) {
    const Color wood = Color::FromHex(0xB8652E);
    const Color woodDark = Color::FromHex(0x7E3F1A);
    const Shape body = Shape::Box({128, 170}, {200, 112}, 14);
    const Shape lid = open ? Shape::Box({128, 70}, {200, 60}, 18) : Shape::Box({128, 100}, {200, 70}, 22);
    // Body and lid are joined before growing, so they share one outline. When open, the lid ends
    // at y 100 and the body starts at 114; 9 texels from each side close that 14-texel gap with
    // ink.
    p.Fill(body.Union(lid).Grow(9), kInk);
    if (open) {
      // The dark inside and the glow are painted before the wood, which then covers them except in
      // the gap between lid and body.
      p.Fill(Shape::Box({128, 120}, {180, 28}, 6), Color::FromHex(0x3A1A0A));
      p.Fill(Shape::Circle({128, 116}, 34), kGold.WithAlpha(0.85f));
    }
    p.FillGradient(body, wood, woodDark);
    p.FillGradient(lid, Color::FromHex(0xD27A3A), wood);
    for (float x : {64.0f, 192.0f}) {
      p.Fill(Shape::Box({x, 170}, {22, 112}), kGoldDark);
      // The straps on the lid repeat its centre and height for both states, so change them along
      // with the lid box above.
      p.Fill(Shape::Box({x, open ? 70.0f : 100.0f}, {22, open ? 60.0f : 70.0f}), kGoldDark);
    }
    if (!open) {
      // The lock spans y 112 to 164, across the closed lid's lower edge at 135, so it has to come
      // after both wood fills.
      p.FillOutlined(Shape::Box({128, 138}, {44, 52}, 8), kGold, 5, kInk);
      p.Fill(Shape::Circle({128, 134}, 8), kInk);
    }
  });
}

}  // namespace

const eng::Sprite& Chest(bool open) {
  static const eng::Sprite closed = DrawChest(false);
  static const eng::Sprite opened = DrawChest(true);
  return open ? opened : closed;
}

const eng::Sprite& Bolt() {
  static const eng::Sprite sprite = Icon("bolt", [](eng::ImagePainter& p) {
    const Shape bolt = Shape::Polygon({{150, 20}, {60, 146}, {118, 146}, {96, 236}, {196, 98}, {136, 98}});
    p.Fill(bolt.Grow(10), kInk);
    p.FillGradient(bolt, Color::FromHex(0xFFF07A), kGoldDark);
  });
  return sprite;
}

const eng::Sprite& Music() {
  static const eng::Sprite sprite = Icon("music", [](eng::ImagePainter& p) {
    // Heads, stems and beam overlap and are merged into one shape, so no ink lines appear where
    // they meet.
    const Shape note = Shape::Ellipse({82, 190}, {40, 30})
                           .Union(Shape::Ellipse({186, 166}, {40, 30}))
                           .Union(Shape::Box({112, 118}, {20, 150}))
                           .Union(Shape::Box({216, 94}, {20, 150}))
                           .Union(Shape::Polygon({{102, 40}, {226, 16}, {226, 60}, {102, 84}}));
    p.Fill(note.Grow(9), kInk);
    p.Fill(note, kWhite);
  });
  return sprite;
}

const eng::Sprite& Speaker() {
  static const eng::Sprite sprite = Icon("speaker", [](eng::ImagePainter& p) {
    const Shape cone = Shape::Polygon({{36, 96}, {84, 96}, {144, 40}, {144, 216}, {84, 160}, {36, 160}});
    // The rings are centred on the cone's mouth at x 144. Intersecting them with a box that starts
    // at x 157 keeps only the arcs to the right and cuts the halves that would cross the cone.
    const Shape waves = Shape::Ring({144, 128}, 52, 14)
                            .Union(Shape::Ring({144, 128}, 92, 14))
                            .Intersect(Shape::Box({212, 128}, {110, 200}));
    p.Fill(cone.Union(waves).Grow(9), kInk);
    p.Fill(cone.Union(waves), kWhite);
  });
  return sprite;
}

const eng::Sprite& NoSignal() {
  static const eng::Sprite sprite = Icon("no_signal", [](eng::ImagePainter& p) {
    const Vec2 c(128, 206);
    Shape fan = Shape::Circle(c, 22);
    // Each band reaches 22 texels inwards from its radius: 48 to 70, 96 to 118 and 144 to 166. The
    // gaps of 26 still show 8 clear texels after both neighbours grow by 9. The wedge radius of
    // 200 exceeds the largest band, so it trims only the sides.
    for (float r : {70.0f, 118.0f, 166.0f})
      fan = fan.Union(Shape::Ring(c, r, 22).Intersect(Wedge(c, 200, -45, 45)));
    const Shape slash = Shape::Capsule({46, 36}, {214, 220}, 16);
    p.Fill(fan.Grow(9), kInk);
    p.Fill(fan, kWhite);
    // The slash has its own ink edge, painted after the white fan, so it stays separated from the
    // bars it crosses.
    p.Fill(slash.Grow(8), kInk);
    p.Fill(slash, kRed);
  });
  return sprite;
}

const eng::Sprite& Pointer() {
  static const eng::Sprite sprite = Icon("pointer", [](eng::ImagePainter& p) {
    // The triangle's tip at y 226 makes the pointer aim down; the circle rounds off its flat top.
    const Shape arrow = Shape::Polygon({{56, 40}, {200, 40}, {128, 226}}).Union(Shape::Circle({128, 60}, 50));
    p.Fill(arrow.Grow(12), kInk);
    p.FillGradient(arrow, Color::FromHex(0xFF6A80), kRed);
    p.Fill(Shape::Circle({128, 62}, 20), kWhite);
  });
  return sprite;
}

const eng::Sprite& Arrow() {
  static const eng::Sprite sprite = Icon("arrow_up", [](eng::ImagePainter& p) {
    const Shape disc = Shape::Circle({128, 128}, 108);
    const Shape arrow =
        Shape::Polygon({{128, 44}, {206, 130}, {158, 130}, {158, 206}, {98, 206}, {98, 130}, {50, 130}});
    p.Fill(disc.Grow(8), kInk);
    p.FillGradient(disc, Color::FromHex(0x5BE37D), Color::FromHex(0x1F9A45));
    p.Fill(arrow.Grow(6), kInk.WithAlpha(0.5f));
    p.Fill(arrow, kWhite);
  });
  return sprite;
}

const eng::Sprite& MaskTab() {
  static const eng::Sprite sprite = Icon("mask_tab", [](eng::ImagePainter& p) {
    const Shape face = Shape::Ellipse({128, 132}, {92, 108});
    p.Fill(face.Grow(9), kInk);
    p.FillGradient(face, Color::FromHex(0x4A4A5A), Color::FromHex(0x22222E));
    p.Fill(Shape::Ring({128, 124}, 34, 12), kWhite);
  });
  return sprite;
}

const eng::Sprite& Pad() {
  static const eng::Sprite sprite = Icon("pad", [](eng::ImagePainter& p) {
    const Shape body = Shape::Capsule({72, 136}, {184, 136}, 64);
    p.Fill(body.Grow(9), kInk);
    p.FillGradient(body, Color::FromHex(0x8E5CF7), Color::FromHex(0x5A32B8));
    // Two crossed bars of 60 by 18 form the plus of the direction pad.
    p.Fill(Shape::Box({76, 136}, {60, 18}, 4).Union(Shape::Box({76, 136}, {18, 60}, 4)), kWhite);
    p.Fill(Shape::Circle({172, 118}, 13), kGold);
    p.Fill(Shape::Circle({198, 146}, 13), kRed);
  });
  return sprite;
}

const eng::Sprite& WheelFace(int slots) {
  static const eng::Sprite sprite = PaintedIconSprite(512, 512, "wheel_face", [slots](eng::ImagePainter& p) {
    const Vec2 c(256, 256);
    const std::array<Color, 4> colors = {Color::FromHex(0xFF4D6A), Color::FromHex(0xFFC83D),
                                         Color::FromHex(0x2F9BFF), Color::FromHex(0x34C759)};
    p.Fill(Shape::Circle(c, 254), kInk);
    p.Fill(Shape::Circle(c, 244), Color::FromHex(0xFFD86A));
    const float step = 360.0f / static_cast<float>(slots);
    for (int i = 0; i < slots; ++i) {
      // Slot i is centred at i steps clockwise from the top.
      const float mid = step * static_cast<float>(i);
      // Half a step on either side centres the slot on its angle: with 8 slots, slot 0 covers
      // -22.5 to 22.5 degrees and slot 1 covers 22.5 to 67.5. Colours repeat after four slots.
      p.Fill(Wedge(c, 222, mid - step / 2, mid + step / 2), colors[static_cast<size_t>(i) % colors.size()]);
      p.Fill(Shape::Capsule(c, OnCircle(c, 222, mid + step / 2), 3), kInk.WithAlpha(0.35f));
      // The pegs cover radius 227 to 241, outside the wedges' 222, so the next slot's wedge cannot
      // paint over them.
      p.Fill(Shape::Circle(OnCircle(c, 234, mid + step / 2), 7), kWhite);
    }
    // The hub comes last to cover the centre, where the wedges and dividers meet.
    p.Fill(Shape::Circle(c, 46), kInk);
    p.FillGradient(Shape::Circle(c, 38), Color::FromHex(0xFFF0B0), kGoldDark);
  });
  return sprite;
}

}  // namespace game::meta_icons
