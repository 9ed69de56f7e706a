// Drawings of the UI icons.
#include "content/ui/ui_icons.h"

#include <array>
#include <cmath>
#include <string>

#include "content/ui/painted_icons.h"

namespace game::ui_icons {
namespace {

using eng::Color;
using eng::Vec2;

// Paints the UI icons as flat shapes on a square canvas of kIconSize units, with y growing
// downwards. Each builder passes Icon a name and a painting lambda, and that lambda runs later, so
// everything it needs must still be at hand then. Fills stack in call order: a dark silhouette,
// usually the whole shape grown by a few units, goes first, and the body, details and highlights
// cover it. The pictogram getters keep their sprites in function statics and hand out references,
// while Hat, Skin, Pet and Skill build a sprite on each call and derive its look from the id.
constexpr float S = static_cast<float>(kIconSize);
const Color kInk = Color::FromHex(0x24163A);
const Color kGold = Color::FromHex(0xFFC83D);
const Color kGoldLight = Color::FromHex(0xFFE58A);
const Color kGoldDark = Color::FromHex(0xE0921E);
const Color kWhite = Color::White();

// Scales the three colour channels and leaves alpha alone. A factor below 1 darkens and one above
// 1 lightens; nothing is clamped here, so a full channel times 1.15 gives 1.15.
Color Shade(const Color& c, float k) {
  return {c.r * k, c.g * k, c.b * k, c.a};
}

/// An icon painted by `draw` when it is first drawn; `draw` only uses what it captures by value.
eng::Sprite Icon(const std::string& name, std::function<void(eng::ImagePainter&)> draw,
                 eng::Vec4 border = eng::Vec4(0.0f)) {
  return PaintedIconSprite(kIconSize, kIconSize, name, std::move(draw), border);
}

// The outline (8), the rim shift (6) and the face inset (2) are fixed, while the inner details
// scale with `r`. The lowered rim reaches r + 6 below the centre, inside the outline's r + 8, and
// the face ends at r - 2, which leaves a dark crescent 8 units thick along the bottom edge.
void DrawCoin(eng::ImagePainter& p, Vec2 c, float r) {
  p.Fill(Shape::Circle(c, r + 8.0f), kInk);
  p.Fill(Shape::Circle(c + Vec2(0, 6), r), kGoldDark);
  p.FillGradient(Shape::Circle(c, r - 2.0f), kGoldLight, kGold);
  p.Fill(Shape::Ring(c, r * 0.74f, r * 0.1f), kGoldDark.WithAlpha(0.8f));
  p.Fill(Shape::Star(c + Vec2(0, 2), r * 0.42f, r * 0.2f), kGoldDark);
  p.Fill(Shape::Ellipse(c + Vec2(-r * 0.42f, -r * 0.5f), Vec2(r * 0.22f, r * 0.12f)), kWhite.WithAlpha(0.7f));
}

// The key lies on the diagonal y = x + 8: the head centre, both stem ends and the roots of both
// teeth are on it, and the teeth leave it at right angles. Move one point and the others must
// follow.
Shape KeyShape() {
  const Shape head = Shape::Circle({88, 96}, 58).Minus(Shape::Circle({88, 96}, 24));
  // The stem starts about 45 units from the head's centre, so its round end comes no nearer than
  // 28 and does not fill the hole of radius 24, which was cut before this union.
  const Shape stem = Shape::Capsule({120, 128}, {212, 220}, 17);
  const Shape tooth1 = Shape::Capsule({176, 184}, {150, 210}, 14);
  const Shape tooth2 = Shape::Capsule({204, 212}, {180, 236}, 14);
  return head.Union(stem).Union(tooth1).Union(tooth2);
}

}  // namespace

// Shares its name with the painter above that takes three arguments; the argument list decides
// which of the two the call inside the lambda reaches.
static eng::Sprite DrawCoin() {
  return Icon("coin", [=](eng::ImagePainter& p) { DrawCoin(p, {S / 2, S / 2 - 4}, 100); });
}

// The two lower coins are painted first so that the larger upper one overlaps both. With their
// 8-unit outlines the lower pair spans x from 14 to 242, which leaves little room to enlarge them.
static eng::Sprite DrawCoinStack() {
  return Icon("coin_stack", [=](eng::ImagePainter& p) {
    DrawCoin(p, {86, 150}, 64);
    DrawCoin(p, {170, 150}, 64);
    DrawCoin(p, {128, 96}, 70);
  });
}

static eng::Sprite DrawKey(bool collected) {
  return Icon(collected ? "key_full" : "key_empty", [=](eng::ImagePainter& p) {
    const Shape key = KeyShape();
    if (collected) {
      p.Fill(key.Grow(9), kInk);
      // The shadow copy drops 5 units, less than the 9 of the ink outline, so a dark edge remains
      // below it.
      p.Fill(key.Offset({0, 5}), kGoldDark);
      p.FillGradient(key, kGoldLight, kGold);
      p.Fill(Shape::Ellipse({66, 72}, {16, 9}), kWhite.WithAlpha(0.7f));
    } else {
      // Both fills are translucent here, so the background shows through an uncollected key.
      p.Fill(key.Grow(9), kInk.WithAlpha(0.55f));
      p.Fill(key, Color::FromHex(0x5B5575).WithAlpha(0.9f));
    }
  });
}

static eng::Sprite DrawGear() {
  return Icon("gear", [=](eng::ImagePainter& p) {
    const Vec2 c(S / 2, S / 2);
    Shape gear = Shape::Circle(c, 78);
    for (int i = 0; i < 8; ++i) {
      // Eight teeth sit 45 degrees apart. Each capsule starts at radius 70, inside the body's 78,
      // so it joins without a gap, and its round end reaches 98 + 19 = 117; the outline adds 9 for
      // 126, just inside the 128 of half an icon.
      const float a = static_cast<float>(i) * glm::pi<float>() / 4.0f;
      const Vec2 d(std::cos(a), std::sin(a));
      gear = gear.Union(Shape::Capsule(c + d * 70.0f, c + d * 98.0f, 19));
    }
    gear = gear.Minus(Shape::Circle(c, 34));
    p.Fill(gear.Grow(9), kInk);
    p.FillGradient(gear, Color::FromHex(0xF4F1FF), Color::FromHex(0xB9B3D6));
  });
}

static eng::Sprite DrawVideo() {
  return Icon("video", [=](eng::ImagePainter& p) {
    const Shape body = Shape::Box({112, 128}, {170, 128}, 28);
    // The lens starts at x = 196 while the body ends at 112 + 85 = 197. This overlap of one unit
    // makes the union a single piece with one continuous outline.
    const Shape lens = Shape::Polygon({{196, 112}, {244, 84}, {244, 172}, {196, 144}});
    const Shape camera = body.Union(lens);
    p.Fill(camera.Grow(9), kInk);
    p.FillGradient(camera, kWhite, Color::FromHex(0xDCD6F2));
    p.Fill(Shape::Polygon({{92, 94}, {92, 162}, {146, 128}}), Color::FromHex(0xFF4D6A));
  });
}

static eng::Sprite DrawGift() {
  return Icon("gift", [=](eng::ImagePainter& p) {
    const Color red = Color::FromHex(0xFF4D6A);
    const Color ribbon = Color::FromHex(0xFFD23F);
    const Shape box = Shape::Box({128, 168}, {176, 120}, 16);
    const Shape lid = Shape::Box({128, 104}, {204, 46}, 14);
    const Shape bowL = Shape::Ellipse({96, 64}, {38, 24});
    const Shape bowR = Shape::Ellipse({160, 64}, {38, 24});
    const Shape all = box.Union(lid).Union(bowL).Union(bowR);
    // One outline is drawn for the union. Outlining the parts one by one would leave ink lines
    // where box, lid and bows meet.
    p.Fill(all.Grow(9), kInk);
    // The bows go before the lid because they reach down to y = 88 and the lid begins at 81; the
    // lid then hides their lower edge.
    p.FillOutlined(bowL.Union(bowR), ribbon, 0, kInk);
    p.FillGradient(box, red, Shade(red, 0.78f));
    p.FillGradient(lid, Color::FromHex(0xFF7088), red);
    // The ribbon strips repeat the centres and heights of the box and the lid, so a change to
    // either part has to be made here too.
    p.Fill(Shape::Box({128, 168}, {34, 120}), ribbon);
    p.Fill(Shape::Box({128, 104}, {34, 46}), ribbon);
    // The knot comes last to cover the place where the two bows overlap, x from 122 to 134.
    p.Fill(Shape::Circle({128, 72}, 16), Shade(ribbon, 0.85f));
  });
}

static eng::Sprite DrawWheel() {
  return Icon("wheel", [=](eng::ImagePainter& p) {
    const Vec2 c(S / 2, S / 2);
    const std::array<Color, 4> colors = {Color::FromHex(0xFF4D6A), Color::FromHex(0xFFC83D),
                                         Color::FromHex(0x3DCB6C), Color::FromHex(0x4DA3FF)};
    p.Fill(Shape::Circle(c, 112), kInk);
    // Eight wedges take four colours in turn, so opposite wedges match. Since 8 is a multiple of
    // 4, wedge 7 (blue) also differs from its neighbour, wedge 0 (red); a wedge count of 9 would
    // put two reds side by side.
    for (int i = 0; i < 8; ++i) {
      const float a0 = static_cast<float>(i) * glm::pi<float>() / 4.0f;
      const float a1 = a0 + glm::pi<float>() / 4.0f;
      std::vector<Vec2> wedge = {c};
      // The arc is approximated by six chords of 7.5 degrees, which stray from the true circle by
      // only about 0.2 units at radius 100. The loop includes k = 6 so that the wedge ends exactly
      // where the next one begins.
      for (int k = 0; k <= 6; ++k) {
        const float a = a0 + (a1 - a0) * static_cast<float>(k) / 6.0f;
        wedge.push_back(c + Vec2(std::cos(a), std::sin(a)) * 100.0f);
      }
      p.Fill(Shape::Polygon(wedge), colors[static_cast<size_t>(i) % colors.size()]);
    }
    // The ring runs along radius 102 and hides the wedges' outer edges at 100.
    p.Fill(Shape::Ring(c, 102, 10), kWhite);
    p.FillOutlined(Shape::Circle(c, 22), kWhite, 6, kInk);
    // The pointer is painted after the wheel and hangs over its rim: the wheel's top is at y = 16
    // and the tip reaches down to 44.
    p.FillOutlined(Shape::Polygon({{108, 6}, {148, 6}, {128, 44}}), kWhite, 6, kInk);
  });
}

static eng::Sprite DrawShirt() {
  return Icon("shirt", [=](eng::ImagePainter& p) {
    // The outline mirrors about x = 128, so the x values of a left and right pair add up to 256,
    // such as 84 and 172. Keep that sum when moving a corner.
    const Shape shirt = Shape::Polygon({{84, 40},
                                        {108, 52},
                                        {148, 52},
                                        {172, 40},
                                        {236, 84},
                                        {210, 134},
                                        {184, 118},
                                        {184, 226},
                                        {72, 226},
                                        {72, 118},
                                        {46, 134},
                                        {20, 84}});
    p.Fill(shirt.Grow(9), kInk);
    p.FillGradient(shirt, Color::FromHex(0x7FD4FF), Color::FromHex(0x3A8FE8));
    p.Fill(Shape::Capsule({96, 70}, {96, 222}, 7), kWhite.WithAlpha(0.9f));
    p.Fill(Shape::Capsule({160, 70}, {160, 222}, 7), kWhite.WithAlpha(0.9f));
  });
}

static eng::Sprite DrawHand() {
  return Icon("hand", [=](eng::ImagePainter& p) {
    const Color skin = Color::FromHex(0xFFE0C2);
    // The fingertip is at (104, 40 - 24 = 16). The tutorial hand in the UI root sets its pivot to
    // this spot, so moving the finger means changing that pivot as well.
    const Shape finger = Shape::Capsule({104, 40}, {104, 140}, 24);
    const Shape palm = Shape::Box({138, 176}, {120, 110}, 40);
    const Shape knuckles =
        Shape::Capsule({140, 128}, {140, 150}, 22).Union(Shape::Capsule({180, 136}, {180, 156}, 20));
    const Shape thumb = Shape::Capsule({82, 168}, {60, 140}, 20);
    const Shape hand = finger.Union(palm).Union(knuckles).Union(thumb);
    p.Fill(hand.Grow(9), kInk);
    p.FillGradient(hand, kWhite, skin);
    p.Fill(Shape::Ellipse({104, 44}, {12, 9}), Color::FromHex(0xFFC9D2));
  });
}

static eng::Sprite DrawStar(bool filled) {
  return Icon(filled ? "star_full" : "star_empty", [=](eng::ImagePainter& p) {
    const Shape star = Shape::Star({128, 136}, 116, 52);
    p.Fill(star.Grow(8), kInk);
    if (filled) {
      p.FillGradient(star, Color::FromHex(0xFFF08A), Color::FromHex(0xFFB21E));
      // The inner star has the same centre and exactly half of both radii, so its edges run
      // parallel to the outer ones.
      p.Fill(Shape::Star({128, 136}, 58, 26), kWhite.WithAlpha(0.25f));
    } else {
      p.Fill(star, Color::FromHex(0x4A4468));
    }
  });
}

static eng::Sprite DrawClose() {
  return Icon("close", [=](eng::ImagePainter& p) {
    const Vec2 c(S / 2, S / 2);
    p.Fill(Shape::Circle(c, 110), kInk);
    p.FillGradient(Shape::Circle(c, 100), Color::FromHex(0xFF6B7F), Color::FromHex(0xD92F48));
    const Shape cross =
        Shape::Capsule({86, 86}, {170, 170}, 18).Union(Shape::Capsule({170, 86}, {86, 170}, 18));
    p.Fill(cross, kWhite);
  });
}

static eng::Sprite DrawEliminated() {
  return Icon("eliminated", [=](eng::ImagePainter& p) {
    const Vec2 c(S / 2, S / 2);
    p.Fill(Shape::Circle(c, 120), kInk);
    p.FillGradient(Shape::Circle(c, 110), Color::FromHex(0xFF5A6E), Color::FromHex(0xB3152D));
    p.Fill(Shape::Ring(c, 92, 10), kWhite.WithAlpha(0.35f));
    const Shape cross =
        Shape::Capsule({84, 84}, {172, 172}, 22).Union(Shape::Capsule({172, 84}, {84, 172}, 22));
    // The cross's shadow is a grown copy shifted down, and it has to be painted before the white
    // cross or it would dim it.
    p.Fill(cross.Grow(6).Offset({0, 6}), kInk.WithAlpha(0.5f));
    p.Fill(cross, kWhite);
  });
}

static eng::Sprite DrawRays() {
  return Icon("rays", [=](eng::ImagePainter& p) {
    const Vec2 c(S / 2, S / 2);
    const int rays = 14;
    for (int i = 0; i < rays; ++i) {
      const float a = static_cast<float>(i) * glm::two_pi<float>() / static_cast<float>(rays);
      // This is half a ray's angle. Rays are 360 / 14, about 25.7 degrees, apart and fill 0.55 of
      // that step: 14.1 degrees of ray, then 11.6 of gap.
      const float w = glm::pi<float>() / static_cast<float>(rays) * 0.55f;
      const Shape ray = Shape::Polygon({c, c + Vec2(std::cos(a - w), std::sin(a - w)) * 130.0f,
                                        c + Vec2(std::cos(a + w), std::sin(a + w)) * 130.0f});
      // Alpha falls from 0.9 at the centre through 0.45 at distance 64 to zero at 128. The
      // triangle's straight far edge lies about 129 from the centre, beyond that point, so it
      // never shows as a cut.
      p.Fill(ray, [c](Vec2 q) {
        const float t = std::clamp(glm::length(q - c) / 128.0f, 0.0f, 1.0f);
        return Color(1, 1, 1, (1.0f - t) * 0.9f);
      });
    }
    // The central glow fades to zero exactly at its own radius, so the disc has no visible rim.
    // The 70 in the division must match the circle's.
    p.Fill(Shape::Circle(c, 70), [c](Vec2 q) {
      const float t = std::clamp(glm::length(q - c) / 70.0f, 0.0f, 1.0f);
      return Color(1, 1, 1, (1.0f - t) * 0.8f);
    });
  });
}

// The frame is the card itself, with a smaller card painted over it: 12 units stay visible when
// selected, 10 otherwise. The card is inset by 10 and its corners have radius 34, so the rounding
// ends 44 units from the icon's edge, within the 48-unit border passed to Icon.
static eng::Sprite DrawShopBackground(bool selected) {
  return Icon(
      selected ? "shop_bg_selected" : "shop_bg",
      [=](eng::ImagePainter& p) {
        const Shape card = Shape::Box({S / 2, S / 2}, {236, 236}, 34);
        if (selected) {
          p.Fill(card, Color::FromHex(0xFFE15A));
          p.FillGradient(card.Grow(-12), Color::FromHex(0x7CF29A), Color::FromHex(0x2FB85A));
        } else {
          p.Fill(card, Color::FromHex(0x3B3566));
          p.FillGradient(card.Grow(-10), Color::FromHex(0x8C86C2), Color::FromHex(0x5E5796));
        }
      },
      eng::Vec4(48.0f));
}

// [SECTION] Shared pictograms

const eng::Sprite& Coin() {
  // A function static is initialised once, on the first call, even if several threads arrive
  // together. Later calls return the same object, so the reference stays valid until statics are
  // destroyed at exit. The getters below work the same way.
  static const eng::Sprite sprite = DrawCoin();
  return sprite;
}

const eng::Sprite& CoinStack() {
  static const eng::Sprite sprite = DrawCoinStack();
  return sprite;
}

const eng::Sprite& Gear() {
  static const eng::Sprite sprite = DrawGear();
  return sprite;
}

const eng::Sprite& Video() {
  static const eng::Sprite sprite = DrawVideo();
  return sprite;
}

const eng::Sprite& Gift() {
  static const eng::Sprite sprite = DrawGift();
  return sprite;
}

const eng::Sprite& Wheel() {
  static const eng::Sprite sprite = DrawWheel();
  return sprite;
}

const eng::Sprite& Shirt() {
  static const eng::Sprite sprite = DrawShirt();
  return sprite;
}

const eng::Sprite& Hand() {
  static const eng::Sprite sprite = DrawHand();
  return sprite;
}

const eng::Sprite& Close() {
  static const eng::Sprite sprite = DrawClose();
  return sprite;
}

const eng::Sprite& Eliminated() {
  static const eng::Sprite sprite = DrawEliminated();
  return sprite;
}

const eng::Sprite& Rays() {
  static const eng::Sprite sprite = DrawRays();
  return sprite;
}

const eng::Sprite& Key(bool collected) {
  // The first call makes both states, whichever one is asked for, so switching later only picks
  // another reference.
  static const eng::Sprite on = DrawKey(true);
  static const eng::Sprite off = DrawKey(false);
  return collected ? on : off;
}

const eng::Sprite& Star(bool filled) {
  static const eng::Sprite on = DrawStar(true);
  static const eng::Sprite off = DrawStar(false);
  return filled ? on : off;
}

const eng::Sprite& ShopBackground(bool selected) {
  static const eng::Sprite on = DrawShopBackground(true);
  static const eng::Sprite off = DrawShopBackground(false);
  return selected ? on : off;
}

// [SECTION] Reward icons

eng::Sprite Hat(int id) {
  static const std::array<Color, 6> colors = {Color::FromHex(0xFF4D6A), Color::FromHex(0x4DA3FF),
                                              Color::FromHex(0x3DCB6C), Color::FromHex(0xB46CFF),
                                              Color::FromHex(0xFF9A3D), Color::FromHex(0x3A3450)};
  // Six shapes; each run of six ids shifts the colours so no two hats look alike.
  const int kinds = 6;
  // The shape is id % 6 and the colour index is the shape plus id / 6, wrapped at 6. Id 8 gives
  // shape 2 and colour 2 + 1 = 3, the purple. This yields 36 different pairs; id 36 gives shape 0
  // and colour 0 again, like id 0.
  const Color base = colors[static_cast<size_t>(id % kinds + id / kinds) % colors.size()];
  const Color band = Color::FromHex(0xFFE15A);
  return Icon("hat_" + std::to_string(id), [=](eng::ImagePainter& p) {
    Shape hat;
    Shape trim;
    switch (id % kinds) {
      case 0:  // top hat
        hat = Shape::Box({128, 110}, {120, 130}, 10).Union(Shape::Box({128, 184}, {210, 30}, 14));
        trim = Shape::Box({128, 156}, {120, 26});
        break;
      case 1:  // cap
        // The box keeps only the part of the circle above y = 158 as the dome, and the peak
        // reaches x = 243, well past the dome's right edge at 214.
        hat = Shape::Circle({128, 150}, 86)
                  .Intersect(Shape::Box({128, 110}, {200, 96}))
                  .Union(Shape::Box({178, 160}, {130, 26}, 13));
        trim = Shape::Circle({128, 66}, 14);
        break;
      case 2:  // beanie with a pompom
        // The circle is cut to y from 70 to 190, and the pompom reaches down to 84 so that it
        // overlaps the dome. The trim then covers the cut lower edge.
        hat = Shape::Circle({128, 160}, 92)
                  .Intersect(Shape::Box({128, 130}, {200, 120}))
                  .Union(Shape::Circle({128, 58}, 26));
        trim = Shape::Box({128, 172}, {190, 34}, 14);
        break;
      case 3:  // party cone
        hat = Shape::Polygon({{128, 26}, {200, 200}, {56, 200}});
        trim = Shape::Capsule({84, 150}, {172, 150}, 9).Union(Shape::Circle({128, 30}, 20));
        break;
      case 4:  // crown
        hat = Shape::Polygon({{44, 196}, {40, 84}, {88, 130}, {128, 58}, {168, 130}, {216, 84}, {212, 196}});
        trim = Shape::Box({128, 180}, {168, 26}, 8);
        break;
      default:  // wide-brimmed hat
        hat = Shape::Ellipse({128, 178}, {118, 34}).Union(Shape::Box({128, 128}, {118, 100}, 40));
        trim = Shape::Box({128, 152}, {118, 24});
        break;
    }
    p.Fill(hat.Grow(9), kInk);
    p.FillGradient(hat, Shade(base, 1.15f), Shade(base, 0.8f));
    p.Fill(trim, band);
    // The highlight is clipped to the hat shrunk by 14 units because one fixed ellipse serves all
    // shapes. It spans x from 88 to 112, yet at that height the party cone only begins near x =
    // 93.
    p.Fill(Shape::Ellipse({100, 110}, {12, 20}).Intersect(hat.Grow(-14)), kWhite.WithAlpha(0.35f));
  });
}

eng::Sprite Skin(int id) {
  static const std::array<Color, 12> colors = {
      Color::FromHex(0x2DB87A), Color::FromHex(0xFF5E7E), Color::FromHex(0x4DA3FF), Color::FromHex(0xFFC83D),
      Color::FromHex(0xB46CFF), Color::FromHex(0xFF8A3D), Color::FromHex(0x34C6C6), Color::FromHex(0xE8E4F5),
      Color::FromHex(0x3A3450), Color::FromHex(0x9BD84A), Color::FromHex(0xD9344E), Color::FromHex(0x6E7DFF)};
  // Only the colour depends on the id, and it repeats after twelve: id 12 looks like id 0.
  const Color base = colors[static_cast<size_t>(id) % colors.size()];
  return Icon("skin_" + std::to_string(id), [=](eng::ImagePainter& p) {
    const Shape jacket = Shape::Polygon({{90, 34},
                                         {112, 46},
                                         {144, 46},
                                         {166, 34},
                                         {234, 78},
                                         {212, 150},
                                         {186, 136},
                                         {186, 228},
                                         {70, 228},
                                         {70, 136},
                                         {44, 150},
                                         {22, 78}});
    p.Fill(jacket.Grow(9), kInk);
    p.FillGradient(jacket, Shade(base, 1.12f), Shade(base, 0.78f));
    // White stripes would vanish on a pale jacket, so a channel sum above 2.2 switches to dark
    // ones. 0xE8E4F5 sums to about 2.76 and gets dark stripes; 0xFFC83D, the next brightest in the
    // table, sums to about 2.02 and keeps white.
    const Color stripe = base.r + base.g + base.b > 2.2f ? Color::FromHex(0x3A3450) : kWhite;
    p.Fill(Shape::Capsule({40, 86}, {58, 140}, 6), stripe);
    p.Fill(Shape::Capsule({216, 86}, {198, 140}, 6), stripe);
    p.Fill(Shape::Capsule({128, 50}, {128, 226}, 4), Shade(base, 0.6f));
    p.Fill(Shape::Polygon({{108, 46}, {128, 72}, {148, 46}}), Shade(base, 0.6f));
    p.FillOutlined(Shape::Box({158, 110}, {40, 30}, 6), kWhite, 0, kInk);
  });
}

eng::Sprite Pet(int id) {
  struct Look {
    Color fur;
    Color inner;
    int ears;  // 0 pointed, 1 round, 2 long, 3 floppy
  };
  static const std::array<Look, 6> looks = {{{Color::FromHex(0xFF9A3D), Color::FromHex(0xFFD8B0), 0},
                                             {Color::FromHex(0xB07A4A), Color::FromHex(0xE8C9A8), 3},
                                             {Color::FromHex(0x8A5A3A), Color::FromHex(0xD9B08A), 1},
                                             {Color::FromHex(0xF2EEF8), Color::FromHex(0xFFC9D8), 2},
                                             {Color::FromHex(0xFFB3C6), Color::FromHex(0xFF8FAE), 1},
                                             {Color::FromHex(0x9A93B8), Color::FromHex(0xD7D2EA), 0}}};
  // `look` is a reference, but the `[=]` below copies the Look it refers to into the lambda. Ids
  // wrap at six.
  const Look& look = looks[static_cast<size_t>(id) % looks.size()];
  return Icon("pet_" + std::to_string(id), [=](eng::ImagePainter& p) {
    Shape ears;
    switch (look.ears) {
      case 0:
        ears = Shape::Polygon({{52, 120}, {70, 30}, {118, 84}})
                   .Union(Shape::Polygon({{204, 120}, {186, 30}, {138, 84}}));
        break;
      case 1:
        ears = Shape::Circle({64, 78}, 34).Union(Shape::Circle({192, 78}, 34));
        break;
      case 2:
        ears = Shape::Capsule({96, 96}, {84, 22}, 20).Union(Shape::Capsule({160, 96}, {172, 22}, 20));
        break;
      default:
        ears = Shape::Capsule({52, 92}, {40, 170}, 26).Union(Shape::Capsule({204, 92}, {216, 170}, 26));
        break;
    }
    const Shape head = Shape::Ellipse({128, 146}, {94, 84});
    const Shape all = head.Union(ears);
    p.Fill(all.Grow(9), kInk);
    // Ears go before the head so that the head covers their roots, whichever ear shape was chosen.
    p.FillGradient(ears, Shade(look.fur, 1.05f), Shade(look.fur, 0.85f));
    p.FillGradient(head, Shade(look.fur, 1.1f), Shade(look.fur, 0.85f));
    p.Fill(Shape::Ellipse({128, 178}, {44, 32}), look.inner);
    p.Fill(Shape::Circle({94, 134}, 13), kInk);
    p.Fill(Shape::Circle({162, 134}, 13), kInk);
    // Both glints shift by the same (4, -4) from their pupils instead of being mirrored, so the
    // light seems to come from one side.
    p.Fill(Shape::Circle({98, 130}, 4), kWhite);
    p.Fill(Shape::Circle({166, 130}, 4), kWhite);
    p.Fill(Shape::Ellipse({128, 166}, {12, 8}), kInk);
  });
}

eng::Sprite Skill(int id) {
  static const std::array<Color, 4> colors = {Color::FromHex(0x3A3450), Color::FromHex(0xFF4D6A),
                                              Color::FromHex(0x4DA3FF), Color::FromHex(0xFFC83D)};
  const Color base = colors[static_cast<size_t>(id) % colors.size()];
  return Icon("skill_" + std::to_string(id), [=](eng::ImagePainter& p) {
    const Shape mask = Shape::Ellipse({128, 128}, {92, 110});
    p.Fill(mask.Grow(9), kInk);
    p.FillGradient(mask, Shade(base, 1.2f), Shade(base, 0.8f));
    const Color eye = Color::FromHex(0x120A1E);
    p.Fill(Shape::Ellipse({92, 112}, {22, 14}), eye);
    p.Fill(Shape::Ellipse({164, 112}, {22, 14}), eye);
    // The mouth follows id % 4 just as the colour does, so each colour always comes with the same
    // face and there are four looks in all. A fifth colour would break this pairing, as the 4 here
    // is separate from the table's size.
    switch (id % 4) {
      case 0:
        p.Fill(Shape::Capsule({96, 176}, {160, 176}, 6), eye);
        break;
      case 1:
        p.Fill(Shape::Star({128, 176}, 22, 10), kWhite);
        break;
      case 2:
        p.Fill(Shape::Capsule({60, 80}, {196, 80}, 8), kWhite.WithAlpha(0.8f));
        p.Fill(Shape::Circle({128, 180}, 12), eye);
        break;
      default:
        p.Fill(Shape::Capsule({100, 172}, {156, 182}, 7), eye);
        break;
    }
  });
}

}  // namespace game::ui_icons
