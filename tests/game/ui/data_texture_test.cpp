// The UI icon catalogue's lookups and the key slot count.
#include "data/data_texture.h"

#include <gtest/gtest.h>

#include "content/ui/icon_catalogue.h"
#include "content/ui/painted_icons.h"
#include "eng/render/texture.h"
#include "ui/key_slots.h"

namespace game {
namespace {

// Checks the shared IconCatalogue at and just past the ends of its lists, then compares its reward
// icons pixel by pixel. The last test builds a catalogue of its own to show that icons stay
// unpainted until needed, and that a deferred icon ends up identical to one painted straight away.
TEST(DataTextureLookups, IdsOutsideTheListsGiveNoIcon) {
  const DataTexture& d = IconCatalogue();
  ASSERT_FALSE(d.ListIconHats.empty());
  ASSERT_FALSE(d.ListIconSkills.empty());
  const int hats = static_cast<int>(d.ListIconHats.size());
  EXPECT_TRUE(d.GetIconHat(hats - 1));
  EXPECT_FALSE(d.GetIconHat(hats)) << "one past the end";
  EXPECT_FALSE(d.GetIconHat(-1));
  EXPECT_FALSE(d.GetIconSkin(static_cast<int>(d.ListIconSkins.size())));
  EXPECT_FALSE(d.GetIconPet(static_cast<int>(d.ListIconPets.size())));
  EXPECT_EQ(d.GetIconSkill(-1).texture, d.ListIconSkills[0].texture) << "-1 reads as the first skill";
  EXPECT_FALSE(d.GetIconSkill(-2));
  EXPECT_FALSE(d.GetIconSkill(static_cast<int>(d.ListIconSkills.size())));
  // The two flags pick in opposite directions: a true key takes entry 0 of its list, while a true
  // background takes entry 1.
  EXPECT_EQ(d.GetIconKey(true).texture, d.ListIconSprKey[0].texture);
  EXPECT_EQ(d.GetIconKey(false).texture, d.ListIconSprKey[1].texture);
  EXPECT_EQ(d.GetBackgroundIcon(true).texture, d.ListSprBgItemShops[1].texture);
  // Mask rewards have no list of their own here; their ids index the skill icons.
  EXPECT_EQ(d.GetIconReward(TypeEquipment::Mask, 0).texture, d.ListIconSkills[0].texture);
  EXPECT_EQ(d.GetIconReward(TypeEquipment::Pet, 1).texture, d.ListIconPets[1].texture);
}

TEST(DataTextureLookups, IconsAreDistinctAndDrawn) {
  const DataTexture& d = IconCatalogue();
  // Every reward icon is a picture of its own: no two share their pixels.
  std::vector<const eng::Sprite*> all;
  for (const auto* list : {&d.ListIconHats, &d.ListIconSkins, &d.ListIconPets, &d.ListIconSkills}) {
    for (const auto& s : *list) all.push_back(&s);
  }
  // Each icon is compared only with those before it, so every pair is met once: four icons make 0
  // + 1 + 2 + 3 = 6 comparisons.
  for (size_t i = 0; i < all.size(); ++i) {
    const auto pixels = all[i]->texture->Pixels();
    int opaque = 0;
    // Starts at byte 3 and steps by 4 to read only the alpha of each pixel. At 256x256 an icon has
    // 65536 pixels, so 2000 is about 3% of them.
    for (size_t p = 3; p < pixels.size(); p += 4) opaque += pixels[p] > 200;
    EXPECT_GT(opaque, 2000) << all[i]->name << " has a visible shape";
    for (size_t j = 0; j < i; ++j) {
      const auto other = all[j]->texture->Pixels();
      EXPECT_FALSE(std::equal(pixels.begin(), pixels.end(), other.begin(), other.end()))
          << all[i]->name << " looks like " << all[j]->name;
    }
  }
}

TEST(PaintedIcons, WaitForTheirFirstDrawAndMatchAnIconDrawnAtOnce) {
  // Uses a fresh catalogue because the shared one may already be painted, for instance by the
  // pixel comparison above, and would then have no deferred work left.
  const DataTexture fresh = BuildIconCatalogue();
  for (const auto* list :
       {&fresh.ListIconHats, &fresh.ListIconSkins, &fresh.ListIconPets, &fresh.ListIconSkills}) {
    for (const eng::Sprite& s : *list) {
      EXPECT_TRUE(s.texture->HasDeferredWork()) << s.name << " was painted before anything drew it";
      EXPECT_EQ(s.TexelSize(), eng::Vec2(256.0f)) << s.name;
    }
  }

  // One lambda paints both sprites, so a difference between them can come only from painting now
  // or later.
  const auto draw = [](eng::ImagePainter& p) {
    p.FillOutlined(Shape::Star({40, 30}, 26, 12), eng::Color::FromHex(0xFFC83D), 4, eng::Color::Black());
    p.FillGradient(Shape::Capsule({8, 52}, {72, 52}, 6), eng::Color::White(), eng::Color(0, 0, 1, 0.5f));
  };
  eng::ImagePainter now(80, 60);
  draw(now);
  const eng::Sprite eager = IconSprite(now, "star", eng::Vec4(4.0f), 2.0f);
  const eng::Sprite lazy = PaintedIconSprite(80, 60, "star", draw, eng::Vec4(4.0f), 2.0f);
  EXPECT_EQ(lazy.name, eager.name);
  EXPECT_EQ(lazy.border, eager.border);
  EXPECT_EQ(lazy.pixelsPerUnit, eager.pixelsPerUnit);
  EXPECT_EQ(lazy.texture->Filter(), eager.texture->Filter());
  // The names, borders and filters are compared before this point, so they must be right before
  // the lazy icon's pixels are asked for.
  const auto a = eager.texture->Pixels();
  const auto b = lazy.texture->Pixels();
  EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin(), b.end()));
}

}  // namespace
}  // namespace game
