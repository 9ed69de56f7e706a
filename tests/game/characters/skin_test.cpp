// Skins and pets: the player dressed from the store, bots dressed at random at the right rates,
// invalid ids, numbers, the catalogue's shape, and pets that catch up faster the farther they lag.
#include <stdexcept>

#include "character_fixture.h"
#include "characters/pet.h"
#include "characters/skin_changer.h"
#include "content/characters/skin_catalogue.h"
#include "data/data_texture_skin.h"
#include "eng/core/time.h"

namespace game::test {
namespace {

// Reads the texture from the renderer's property block for that slot, not from the shared
// material, because looks are swapped per renderer. The raw pointer is only for comparing and
// keeps nothing alive.
eng::Texture* SlotTexture(const eng::MeshRenderer& r, int slot) {
  eng::MaterialPropertyBlock block;
  r.GetPropertyBlock(block, slot);
  return block.GetTexture("_BaseMap").get();
}

class SkinTest : public CharacterTest {
 protected:
  // The level has to be running before a contestant is made, so that the character can register
  // with it.
  SkinTest() {
    Ground();
    Level();
  }
  // Returns the skin changer after one frame, by which time the character has started and put on
  // its outfit.
  SkinChanger* Dressed(bool player, const std::string& name = "Figure") {
    Character* c = Contestant<Character>(name, {0, 0, 0}, false, player);
    Frames(1);
    return c->SkinCharacter();
  }
};

// The settings store is new and empty for each test, so the player falls back to defaults: skin 0
// and hat 11, but no mask or pet, shown by -1 and null.
TEST_F(SkinTest, ThePlayerWithNothingEquippedWearsSkinZeroAndTheBasicHatOnly) {
  SkinChanger* skin = Dressed(true);
  const DataTextureSkin& catalogue = *skin->dataTextureSkin;
  EXPECT_EQ(skin->TypeSkin(), 0);
  EXPECT_EQ(SlotTexture(*skin->renderers[2].Get(), 0), catalogue.skinTextures[0].get());
  EXPECT_EQ(skin->TypeHat(), 11);
  ASSERT_NE(skin->Hat(), nullptr);
  EXPECT_TRUE(skin->Hat()->ActiveInHierarchy());
  EXPECT_TRUE(skin->Hat()->GetTransform()->IsChildOf(skin->HatAnchor()));
  EXPECT_EQ(skin->Mask(), nullptr);
  EXPECT_EQ(skin->PetId(), -1);
  EXPECT_EQ(skin->GetPet(), nullptr);
}

// The equipment is stored before the contestant is created, because the outfit is read when the
// character starts.
TEST_F(SkinTest, ThePlayerWearsWhatTheStoreHasEquipped) {
  data->SetUnlockSkin(TypeEquipment::Skin, 3);
  data->SetUnlockSkin(TypeEquipment::Hat, 4);
  data->SetUnlockSkin(TypeEquipment::Mask, 2);
  data->SetUnlockSkin(TypeEquipment::Pet, 1);
  SkinChanger* skin = Dressed(true);
  const DataTextureSkin& catalogue = *skin->dataTextureSkin;
  EXPECT_EQ(skin->TypeSkin(), 3);
  for (const auto& r : skin->renderers) EXPECT_EQ(SlotTexture(*r.Get(), 0), catalogue.skinTextures[3].get());
  EXPECT_EQ(skin->TypeHat(), 4);
  EXPECT_EQ(skin->MaskId(), 2);
  ASSERT_NE(skin->Mask(), nullptr);
  EXPECT_TRUE(skin->Mask()->GetTransform()->IsChildOf(skin->MaskAnchor()));
  EXPECT_EQ(skin->PetId(), 1);
  ASSERT_NE(skin->GetPet(), nullptr);
  EXPECT_EQ(skin->GetPet()->Owner(), skin->GetCharacter());
  EXPECT_EQ(skin->GetPet()->GetObject()->GetScene(), level->GetObject()->GetScene())
      << "unloaded with the level";
}

// Counts outcomes over 900 independent draws. A third of them is 300, and the 0.06 margin allows
// 54 either way; for pets it is 225, give or take 54. Both margins are nearly four standard
// deviations or more, so chance alone rarely fails the test.
TEST_F(SkinTest, BotsWearHatsAndMasksOneTimeInThreeAndPetsOneInFour) {
  SkinChanger* skin = Dressed(false);
  int hats = 0, masks = 0, pets = 0;
  constexpr int kRuns = 900;
  for (int i = 0; i < kRuns; ++i) {
    // Clearing all three first keeps an item from the previous round from being counted again in
    // this one.
    skin->ChangeHat(-1);
    skin->ChangeMask(-1);
    skin->ChangePet(-1);
    skin->InitHat();
    skin->InitMask();
    skin->InitPet();
    hats += skin->Hat() != nullptr;
    masks += skin->Mask() != nullptr;
    pets += skin->GetPet() != nullptr;
  }
  EXPECT_NEAR(hats / double(kRuns), 1 / 3.0, 0.06);
  EXPECT_NEAR(masks / double(kRuns), 1 / 3.0, 0.06);
  EXPECT_NEAR(pets / double(kRuns), 0.25, 0.06);
  skin->canHavePet = false;
  skin->ChangePet(-1);
  // With the usual chance of one in four, 40 tries without a pet would happen about once in
  // 100,000 runs, so an empty result shows that the flag is obeyed.
  for (int i = 0; i < 40; ++i) skin->InitPet();
  EXPECT_EQ(skin->GetPet(), nullptr);
}

// Runs the same invalid id on a bot and on the player, since only the player may not go
// bareheaded. The count itself is the first id past the end of the list.
TEST_F(SkinTest, AHatIdPastTheListRemovesABotsHatButGivesThePlayerTheBasicOne) {
  for (bool player : {false, true}) {
    SCOPED_TRACE(player ? "player" : "bot");
    SkinChanger* skin = Dressed(player, player ? "P" : "B");
    // A valid hat goes on first, so that there is something to remove.
    skin->ChangeHat(2);
    ASSERT_NE(skin->Hat(), nullptr);
    eng::Object* previous = skin->Hat();
    eng::LogCapture log;
    skin->ChangeHat(kTypeHatCount);
    EXPECT_TRUE(log.Contains(fmt::format("{} has invalid hat id {}", player ? "P" : "B", kTypeHatCount)));
    // The old hat is expected to be switched off and not destroyed, which is why the raw pointer
    // can still be read.
    EXPECT_FALSE(previous->ActiveSelf());
    EXPECT_EQ(skin->TypeHat(), player ? 11 : -1);
    EXPECT_EQ(skin->Hat() != nullptr, player);
  }
}

TEST_F(SkinTest, AMaskKeepsItsAuthoredPlacementOnTheHeadAlsoWhenReused) {
  const eng::Vec3 offset(0.0f, 0.06f, 0.11f);
  const eng::Quat tilt = eng::Euler(-12.0f, 0.0f, 0.0f);
  // The builder captures the offset and tilt by reference, and the catalogue below stores only a
  // pointer to this template, so these locals must outlive each ChangeMask call.
  const eng::Template offsetMask{"Characters/Masks/Offset test", [&](eng::Object& root) {
                                   root.GetTransform()->SetLocalPosition(offset);
                                   root.GetTransform()->SetLocalRotation(tilt);
                                 }};
  SkinChanger* skin = Dressed(false, "Masked");
  // A copy, so that the shared catalogue keeps its own masks. With a single entry in the list, id
  // 0 is certain to be the test mask.
  DataTextureSkin catalogue = *skin->dataTextureSkin;
  catalogue.masks = {&offsetMask};
  skin->dataTextureSkin = &catalogue;
  // The first pass builds the mask and the second gets it back from the pool. A reused mask could
  // keep a stale placement, so both passes make the same checks.
  for (int wear = 0; wear < 2; ++wear) {
    SCOPED_TRACE(wear == 0 ? "new from the template" : "reused from the pool");
    skin->ChangeMask(0);
    ASSERT_NE(skin->Mask(), nullptr);
    const eng::Transform* mask = skin->Mask()->GetTransform();
    EXPECT_EQ(mask->Parent(), skin->MaskAnchor());
    EXPECT_NEAR(eng::Distance(mask->LocalPosition(), offset), 0.0f, 1e-5f);
    EXPECT_NEAR(eng::Angle(mask->LocalRotation(), tilt), 0.0f, 0.01f);
    // It follows the head as it turns.
    EXPECT_NEAR(eng::Distance(mask->Position(), skin->MaskAnchor()->TransformPoint(offset)), 0.0f, 1e-4f);
    // Taking the mask off returns it to the pool, which is what makes the second pass a reuse.
    skin->ChangeMask(-1);
  }
}

// Each list's size is used as the bad id, because it is the smallest one out of range and catches
// an off-by-one check.
TEST_F(SkinTest, InvalidSkinMaskAndPetIdsAreLoggedAndWearNothing) {
  SkinChanger* skin = Dressed(false, "Odd");
  const DataTextureSkin& catalogue = *skin->dataTextureSkin;
  eng::LogCapture log;
  const int skins = static_cast<int>(catalogue.skinTextures.size());
  skin->ChangeSkin(skins);
  EXPECT_TRUE(log.Contains(fmt::format("Odd has invalid id skin {}", skins)));
  // A valid mask is worn first, so the null check below proves that the bad id removed it.
  skin->ChangeMask(1);
  skin->ChangeMask(static_cast<int>(catalogue.masks.size()));
  EXPECT_TRUE(log.Contains(fmt::format("Odd has invalid wear id {}", catalogue.masks.size())));
  EXPECT_EQ(skin->Mask(), nullptr);
  skin->ChangePet(static_cast<int>(catalogue.pets.size()));
  EXPECT_TRUE(log.Contains(fmt::format("Odd has invalid pet id {}", catalogue.pets.size())));
  EXPECT_EQ(skin->PetId(), -1);
  // An invalid slot is not refused: the texture goes to slot 0 instead, and the log says so.
  skin->ChangeTexture(skin->FaceRenderer(), catalogue.winTexture, 5);
  EXPECT_TRUE(log.Contains("Material Id is out of range, using material index 0"));
  EXPECT_EQ(SlotTexture(*skin->FaceRenderer(), 0), catalogue.winTexture.get());
  EXPECT_THROW(skin->Change(static_cast<TypeEquipment>(7), 0), std::invalid_argument);
}

// The chest has two slots, skin in 0 and number in 1. Both are read back, since printing a number
// must leave the skin as it was.
TEST_F(SkinTest, TheNumberIsPrintedOnTheChestsSecondSlotAndStored) {
  SkinChanger* skin = Dressed(false);
  skin->ChangeNumber(12);
  EXPECT_EQ(skin->Number(), 12);
  EXPECT_EQ(SlotTexture(*skin->renderers.front().Get(), 1), skin->dataTextureSkin->NumberTexture(12).get());
  EXPECT_EQ(SlotTexture(*skin->renderers.front().Get(), 0),
            skin->dataTextureSkin->skinTextures[skin->TypeSkin()].get());
}

TEST(SkinCatalogue, HoldsEveryWearableWithIconsAndMoreNumbersThanAnyCrowd) {
  const DataTextureSkin& c = DefaultSkinCatalogue();
  EXPECT_GE(c.numberTextureCount, 101);
  EXPECT_NE(c.NumberTexture(c.numberTextureCount - 1), nullptr);
  EXPECT_EQ(c.NumberTexture(c.numberTextureCount), nullptr);
  // The two must agree, because the hat count is used elsewhere as the first invalid id.
  EXPECT_EQ(c.Hats.size(), static_cast<size_t>(kTypeHatCount));
  EXPECT_EQ(c.pets.size(), 6u);
  EXPECT_FALSE(c.masks.empty());
  EXPECT_FALSE(c.faceTextures.empty());
  EXPECT_TRUE(c.winTexture && c.loseTexture && c.faceRenderer);
  const struct {
    TypeEquipment type;
    size_t count;
  } kinds[] = {{TypeEquipment::Skin, c.skinTextures.size()},
               {TypeEquipment::Hat, c.Hats.size()},
               {TypeEquipment::Mask, c.masks.size()},
               {TypeEquipment::Pet, c.pets.size()}};
  // Tests both sides of each list's end. With 6 pets, id 5 must have an icon and id 6 must give
  // null.
  for (const auto& k : kinds) {
    const int last = static_cast<int>(k.count) - 1;
    ASSERT_NE(c.GetIcon(k.type, last), nullptr) << TypeEquipmentName(k.type);
    EXPECT_GT(c.GetIcon(k.type, last)->TexelSize().x, 0.0f);
    EXPECT_EQ(c.GetIcon(k.type, last + 1), nullptr);
  }
  EXPECT_THROW(c.GetIcon(static_cast<TypeEquipment>(9), 0), std::invalid_argument);
  EXPECT_EQ(PrintedContestantNumber(0), 456);
}

class PetTest : public SkinTest {
 protected:
  // Hands the owner back through the reference parameter. The owner gets a frame to start before
  // the pet is spawned, and the pet then gets two of its own.
  Pet* Follower(Character*& owner) {
    owner = Contestant<Character>("Owner", {0, 0, 0});
    Frames(1);
    Pet* pet = Pet::Spawn(DefaultSkinCatalogue(), owner, {1, 0, 0}, 5.0f, 0);
    Frames(2);
    return pet;
  }
};

TEST_F(PetTest, APetLeftBehindSetsOffAtOnceAndFasterTheFartherItIs) {
  struct Row {
    float ownerX;
    float speed;
  };
  for (const Row& row : {Row{6.0f, 36.0f / 5 + 2}, Row{4.0f, 16.0f / 5 + 2}, Row{30.0f, 20.0f}}) {
    SCOPED_TRACE(row.ownerX);
    Character* owner = nullptr;
    Pet* pet = Follower(owner);
    // Both are placed by hand just before the frame, so the gap is exactly ownerX, wherever the
    // pet had wandered to.
    pet->GetTransform()->SetPosition({0, 0, 0});
    owner->GetTransform()->SetPosition({row.ownerX, 0, 0});
    Frames(1);
    if (row.ownerX >= 20.0f) {
      EXPECT_LE(pet->NextMoveTime(), eng::Time::CurrentTime()) << "no rest while left behind";
      EXPECT_LT(eng::Distance(pet->Target(), owner->GetTransform()->Position()), 5.0f + 1.0f + 1e-3f);
    }
    // The margin covers the pet's own step. At 9.2 it moves about 0.18 in a frame, and the
    // remaining 5.82 gives roughly 8.8.
    EXPECT_NEAR(pet->CurrentSpeed(), row.speed, 0.6f);
    // Both are removed, with a frame to let that take effect, so the next row starts without
    // leftovers.
    eng::Destroy(owner->GetObject());
    eng::Destroy(pet->GetObject());
    Frames(1);
  }
}

TEST_F(PetTest, APetWithoutOwnerWandersAtItsOwnPace) {
  Pet* pet = Pet::Spawn(DefaultSkinCatalogue(), 2);
  ASSERT_NE(pet, nullptr);
  Frames(2);
  EXPECT_EQ(pet->Owner(), nullptr);
  // Without an owner there is no distance to derive a speed from, so the value is fixed and can be
  // compared exactly.
  EXPECT_EQ(pet->CurrentSpeed(), 10.0f);
}

}  // namespace
}  // namespace game::test
