// The shop's preview in the real lobby, driven by taps and swipes as a player would: the lobby's own
// figure tries on what is tapped, turns while the shop is open, is framed above the panel, and wears
// its stored items again (the new ones after USE) once the shop closes.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "autoplay/autoplay_input.h"
#include "autoplay/headless_session.h"
#include "characters/character_lobby.h"
#include "characters/pet.h"
#include "characters/skin_changer.h"
#include "data/data_texture_skin.h"
#include "data/player_data_manager.h"
#include "data/type_equipment.h"
#include "eng/core/object.h"
#include "eng/core/random.h"
#include "eng/core/templates.h"
#include "eng/core/transform.h"
#include "eng/core/world.h"
#include "eng/input/input_system.h"
#include "eng/input/scripted_input.h"
#include "eng/platform/key_value_store.h"
#include "eng/platform/preferences.h"
#include "eng/render/camera.h"
#include "eng/render/material_property_block.h"
#include "eng/render/mesh_renderer.h"
#include "eng/ui/button.h"
#include "eng/ui/canvas_group.h"
#include "eng/ui/event_system.h"
#include "eng/ui/graphic.h"
#include "eng/ui/paged_scroll_view.h"
#include "eng/ui/rect_transform.h"
#include "eng/ui/ui_system.h"
#include "flow/fsm_state.h"
#include "flow/game_manager.h"
#include "ui/item_skin_shop.h"
#include "ui/loading_start_manager.h"
#include "ui/preview_framing.h"
#include "ui/shop_character.h"
#include "ui/shop_tab.h"
#include "ui/tab_top_shop_character.h"
#include "ui/ui_controller.h"
#include "ui/ui_main_lobby.h"

namespace game::test {
namespace {

// Starts the game headless from its first scene, runs it into the lobby, and works the shop
// through simulated taps and swipes so that hit testing and paging take part. Worn reads what the
// figure really shows, and Expected puts an item id in the same words, so a whole outfit compares
// as one string and a failure says what is out of place. Stored choices come from the player data,
// which lets each test tell a preview from an equipped item. The last test stands apart and checks
// only the camera framing, in an empty world.
constexpr float kPreviewFrame = 1.0f / 60.0f;
// Outfit and StoredOutfit both walk this list; their strings match only because the order is
// shared.
constexpr TypeEquipment kAllKinds[] = {TypeEquipment::Mask, TypeEquipment::Hat, TypeEquipment::Skin,
                                       TypeEquipment::Pet};

std::string KindName(TypeEquipment kind) {
  return std::string(TypeEquipmentName(kind));
}

/// Index of the catalogue template an object was built from (-1: none).
int TemplateIndex(const std::vector<const eng::Template*>& list, const eng::Object* object) {
  // Matches by name, since an object is expected to carry its template's root name. Empty entries
  // and a null object match nothing, and if two templates shared a name the first would win.
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] && object && object->Name() == list[i]->RootName()) return static_cast<int>(i);
  return -1;
}

// Gives 0 when facing +z and 90 when facing +x, in the range -180 to 180, so a steady turn jumps
// by 360 once a round.
float Yaw(const eng::Transform* t) {
  const eng::Vec3 f = t->Forward();
  return std::atan2(f.x, f.z) * eng::kRad2Deg;
}

class LobbyShopPreview : public ::testing::Test {
 protected:
  void SetUp() override {
    // The in-memory store goes in before the world exists, so the game starts from empty
    // preferences and leaves nothing behind on the machine.
    eng::Preferences::Install(&store_);
    // A fixed seed makes the random draws repeat from run to run.
    eng::Random::Global().Seed(5);
    world_ = std::make_unique<eng::World>();
    autoplay::InstallHeadlessSystems(*world_);
    world_->SetBuildScenes(autoplay::HeadlessBuildList({}));
    world_->LoadSceneNow(0);
    // Runs at most 3 s of game time and stops as soon as the lobby is reached; the assertion after
    // it turns a stuck start into a failure.
    for (float t = 0; t < 3.0f && !InLobby(); t += kPreviewFrame) world_->Frame(kPreviewFrame);
    ASSERT_TRUE(InLobby());
    // Past the splash, until the lobby's shop button can be tapped.
    LoadingStartManager* splash = world_->FindObjectOfType<LoadingStartManager>();
    ASSERT_NE(splash, nullptr);
    // Both conditions are needed: the splash must be gone, and the button must be reachable by a
    // tap.
    auto ready = [&] {
      return !splash->group->GetObject()->ActiveInHierarchy() &&
             autoplay::AutoplayInput::Tappable(Lobby()->btnSkin.Get());
    };
    for (float t = 0; t < 8.0f && !ready(); t += kPreviewFrame) world_->Frame(kPreviewFrame);
    ASSERT_TRUE(ready());
    // The lobby can hold several figures; the shop's preview concerns the one marked as the
    // player's.
    for (CharacterLobby* figure : world_->FindObjectsOfType<CharacterLobby>())
      if (figure->isPlayer) figure_ = figure->SkinCharacter();
    ASSERT_NE(figure_, nullptr);
    // Taken before the shop has ever opened, as the direction the figure must face again later.
    standing_ = Yaw(figure_->GetTransform());
    shop_ = static_cast<ShopCharacter*>(UiController::Instance()->shopCharater.Get());
    ASSERT_NE(shop_, nullptr);
  }
  // The world goes first, while the store it was started with is still installed. Clearing the
  // pointer afterwards keeps the global from referring to a fixture member that is about to be
  // destroyed.
  void TearDown() override {
    world_.reset();
    eng::Preferences::Install(nullptr);
  }

  // The manager and its state may not exist yet during the first frames, so either one missing
  // simply means not there yet.
  bool InLobby() {
    GameManager* gm = GameManager::Instance();
    const FSMState* current = gm ? gm->GameStateController().CurrentState() : nullptr;
    return current && current->GetId() == static_cast<int>(GameState::LOBBY);
  }
  UiMainLobby* Lobby() { return UiController::Instance()->uiMainLobby.Get(); }
  PlayerDataManager& Data() { return *GameManager::Instance()->playerDataManager.Get(); }
  const DataTextureSkin& Wearables() { return *figure_->dataTextureSkin; }
  void Frames(float seconds) { world_->Advance(seconds, kPreviewFrame); }

  /// Taps `button` where a finger would and lets the tap land.
  void Tap(eng::Button* button, const std::string& what) {
    // A failed assertion here leaves only this helper; the calling test goes on and fails at its
    // own checks.
    ASSERT_TRUE(input_.TapButton(button)) << what << " cannot be tapped";
    // The tap is spread over frames. The limit of 30 stops a tap that never finishes from hanging
    // the test, and the extra frame after the loop lets its effects settle.
    for (int i = 0; i < 30 && input_.Busy(); ++i) world_->Frame(kPreviewFrame);
    world_->Frame(kPreviewFrame);
  }
  /// Swipes the tab's pages one page on (`forward`: right to left) or back, and lets them snap.
  void Swipe(ShopTab& tab, bool forward) {
    const eng::Rect r = tab.scrollViewController->GetRectTransform()->WindowRect();
    const eng::UISystem* ui = eng::UISystem::Get();
    // Crosses 60% of the view's width at mid-height: on a view 500 wide the finger goes from 400
    // to 100 past its left edge, or the other way for a step back.
    eng::Vec2 from{r.x + r.width * 0.8f, r.y + r.height * 0.5f};
    eng::Vec2 to{r.x + r.width * 0.2f, r.y + r.height * 0.5f};
    if (!forward) std::swap(from, to);
    // The rectangle is in UI pixels while scripted input has its own coordinates, so both ends are
    // converted.
    eng::InputSystem::Get()->UseScripted().Drag(ui->ScreenToInput(from), ui->ScreenToInput(to), 10);
    Frames(1.0f);
  }
  void OpenShop() {
    Tap(Lobby()->btnSkin.Get(), "the lobby's shop button");
    ASSERT_TRUE(shop_->IsShow());
    Frames(0.5f);  // the camera settles on the preview
  }
  void CloseShop() {
    Tap(shop_->btnClose.Get(), "the shop's close button");
    ASSERT_FALSE(shop_->IsShow());
  }
  /// Opens the tab of `kind` and brings the page holding item `id` into view, by taps and swipes.
  ItemSkinShop* Browse(TypeEquipment kind, int id) {
    // The numeric value of the kind doubles as the tab's index.
    const auto tab = static_cast<size_t>(kind);
    if (shop_->CurrentTab() != static_cast<int>(tab)) Tap(shop_->listTabsTop[tab]->btnTab.Get(), "a tab");
    ShopTab* content = shop_->Tab(kind);
    // Whole division gives the page, counted from 0: with six cells a page, item 7 is on page 1.
    const int page = id / content->pageSize;
    // The cap of four swipes makes a pager that does not move fail the check below, where an open
    // loop would never end.
    for (int i = 0; i < 4 && content->currentIndex != page; ++i)
      Swipe(*content, content->currentIndex < page);
    EXPECT_EQ(content->currentIndex, page) << KindName(kind) << " page";
    return content->itemSkins[static_cast<size_t>(id)].Get();
  }
  /// Taps the cell of item `id` (a preview).
  void TryOn(TypeEquipment kind, int id) {
    ItemSkinShop* cell = Browse(kind, id);
    ASSERT_NE(cell, nullptr);
    Tap(cell->btnView.Get(), KindName(kind) + " cell " + std::to_string(id));
  }

  /// The preview pets standing in the lobby now.
  std::vector<Pet*> ActivePreviewPets() {
    std::vector<Pet*> out;
    // The shop keeps the pets it has made in this map, so hidden or missing ones have to be
    // filtered out.
    for (auto& [id, pet] : shop_->dictPets)
      if (pet && pet->GetObject()->ActiveInHierarchy()) out.push_back(pet.Get());
    return out;
  }

  /// What the figure shows of `kind`, as "<kind> <catalogue index>" or "<kind> none", with what is out
  /// of place said after it.
  std::string Worn(TypeEquipment kind) {
    // Faults are added to the end of the text, so any of them breaks equality with Expected and
    // shows up in the failure message.
    const DataTextureSkin& c = Wearables();
    const std::string name = KindName(kind);
    switch (kind) {
      case TypeEquipment::Mask: {
        eng::Object* mask = figure_->Mask();
        if (!mask || !mask->ActiveInHierarchy()) return name + " none";
        std::string s = name + " " + std::to_string(TemplateIndex(c.masks, mask));
        if (mask->GetTransform()->Parent() != figure_->MaskAnchor()) s += " off the face";
        return s;
      }
      case TypeEquipment::Hat: {
        int shown = 0;
        // Counts every catalogue hat still active under the anchor, not just the current one. An
        // old hat left under a new one is reported as among 2 shown.
        for (int i = 0; i < figure_->HatAnchor()->ChildCount(); ++i)
          if (eng::Object* o = figure_->HatAnchor()->GetChild(i)->GetObject();
              o->ActiveSelf() && TemplateIndex(c.Hats, o) >= 0)
            ++shown;
        eng::Object* hat = figure_->Hat();
        if (!hat || !hat->ActiveInHierarchy()) return name + " none";
        std::string s = name + " " + std::to_string(TemplateIndex(c.Hats, hat));
        if (hat->GetTransform()->Parent() != figure_->HatAnchor()) s += " off the head";
        if (shown != 1) s += " among " + std::to_string(shown) + " shown";
        return s;
      }
      case TypeEquipment::Skin: {
        std::string s;
        for (const auto& renderer : figure_->renderers) {
          eng::MaterialPropertyBlock block;
          // The skin is a texture override on each renderer, so the property block is read and not
          // the material.
          renderer->GetPropertyBlock(block, 0);
          int index = -1;
          for (size_t i = 0; i < c.skinTextures.size(); ++i)
            if (block.GetTexture("_BaseMap") == c.skinTextures[i]) index = static_cast<int>(i);
          const std::string part = name + " " + std::to_string(index);
          if (s.empty()) s = part;
          // The first renderer sets the reference. If it shows skin 3 and a later one skin 1, the
          // text names both and the renderer that differs.
          if (part != s) return s + " with " + part + " on " + renderer->GetObject()->Name();
        }
        return s.empty() ? name + " on no renderer" : s;
      }
      case TypeEquipment::Pet: {
        // Open: the shop's preview pet beside the figure; closed: the figure's own.
        const std::vector<Pet*> preview = ActivePreviewPets();
        Pet* own = figure_->GetPet();
        const bool ownShown = own && own->GetObject()->ActiveInHierarchy();
        // Several preview pets, or a preview next to the figure's own pet, are reported as such
        // before any index is worked out, since only one pet may be visible at a time.
        if (preview.size() > 1) return std::to_string(preview.size()) + " preview pets";
        if (!preview.empty() && ownShown) return "a preview pet and the figure's own";
        Pet* pet = preview.empty() ? (ownShown ? own : nullptr) : preview.front();
        if (!pet) return name + " none";
        std::string s = name + " " + std::to_string(TemplateIndex(c.pets, pet->GetObject()));
        // Height is left out of the distance, so a pet that hovers still counts as near.
        const eng::Vec3 gap = pet->GetTransform()->Position() - figure_->GetTransform()->Position();
        if (glm::length(eng::Vec3(gap.x, 0.0f, gap.z)) > 1.6f) s += " far from the figure";
        if (!preview.empty() && !shop_->IsShow()) s += " left by the shop";
        return s;
      }
    }
    return "?";
  }
  static std::string Expected(TypeEquipment kind, int id) {
    return KindName(kind) + " " + (id < 0 ? "none" : std::to_string(id));
  }
  /// What the figure wears of every kind, as Worn says it.
  std::string Outfit() {
    std::string s;
    for (TypeEquipment kind : kAllKinds) s += Worn(kind) + "; ";
    return s;
  }
  std::string StoredOutfit() {
    std::string s;
    for (TypeEquipment kind : kAllKinds) {
      // Masks and pets have no default, so -1 stays and reads as none; hats and skins fall back to
      // what the figure wears when nothing is chosen.
      int id = Data().GetIdEquipSkin(kind);
      // With nothing chosen the player's figure wears the basic hat and the first skin.
      if (kind == TypeEquipment::Hat && id < 0) id = static_cast<int>(TypeHat::Basic_Hat);
      if (kind == TypeEquipment::Skin && id < 0) id = 0;
      s += Expected(kind, id) + "; ";
    }
    return s;
  }
  /// Redresses the lobby figure from the store, as entering the lobby does.
  void Equip(TypeEquipment kind, int id) {
    // Unlocking also equips, so no separate call is needed to choose the item.
    Data().SetUnlockSkin(kind, id);
    figure_->Init();
  }

  /// Where `world` shows on screen (UI pixels), and whether anything of the UI covers it there.
  eng::Vec2 OnScreen(const eng::Vec3& world) {
    const eng::Vec3 p = eng::Camera::Main()->WorldToScreenPoint(world);
    return {p.x, p.y};
  }
  // Any hit counts, since whatever the raycast finds lies over that point.
  bool Covered(eng::Vec2 at) { return eng::EventSystem::Current()->Raycast(at) != nullptr; }

  // Declared before the world so that it is destroyed after it; members go in reverse order.
  eng::KeyValueStore store_ = std::move(eng::KeyValueStore::OpenInMemory()).Value();
  std::unique_ptr<eng::World> world_;
  autoplay::AutoplayInput input_;
  SkinChanger* figure_ = nullptr;
  float standing_ = 0.0f;
  ShopCharacter* shop_ = nullptr;
};

// One row of the try-on test. The three ids must differ, or a check could not tell a stored item
// from a used or a previewed one.
struct TryOnCase {
  TypeEquipment kind;
  int stored;  ///< equipped before the shop opens (-1: nothing)
  int other;   ///< owned too, put on with USE
  int looked;  ///< only looked at, on a later page for hats
};
constexpr TryOnCase kTryOn[] = {
    {TypeEquipment::Mask, -1, 2, 1},
    {TypeEquipment::Hat, 2, 0, 7},
    {TypeEquipment::Skin, 1, 4, 3},
    {TypeEquipment::Pet, 0, 4, 2},
};

TEST_F(LobbyShopPreview, TappedItemsDressTheFigureAndClosingPutsTheStoredOnesBack) {
  // All rows run in one world, and each leaves its used item on. That is why whole outfits are
  // compared: a change to another kind would show too.
  for (const TryOnCase& c : kTryOn) {
    SCOPED_TRACE(KindName(c.kind));
    // Done before the stored item is set, because unlocking equips as well and would otherwise
    // replace it.
    Data().SetUnlockSkin(c.kind, c.other);
    if (c.stored >= 0) {
      Equip(c.kind, c.stored);
    } else {
      // With nothing stored, the item equipped by the unlock above has to be taken off explicitly.
      Data().SetIdEquipSkin(c.kind, -1);
      figure_->Init();
    }
    const std::string before = Outfit();
    EXPECT_EQ(before, StoredOutfit());

    OpenShop();
    EXPECT_EQ(Outfit(), before) << "the shop opens on the stored items";
    // Lets the figure turn away first, so that facing the viewer after the tap is a real change.
    Frames(2.0f);
    TryOn(c.kind, c.looked);
    EXPECT_EQ(Worn(c.kind), Expected(c.kind, c.looked));
    if (c.kind != TypeEquipment::Pet) {
      EXPECT_NEAR(Yaw(figure_->GetTransform()), standing_, 5.0f) << "tried on, the figure faces the viewer";
    }
    CloseShop();
    EXPECT_EQ(Outfit(), before) << "looking stores nothing";
    EXPECT_EQ(Data().GetIdEquipSkin(c.kind), c.stored);

    // The second visit looks at one item and uses another. On closing, the used one must win over
    // both the item looked at and the one stored before.
    OpenShop();
    TryOn(c.kind, c.looked);
    ItemSkinShop* other = Browse(c.kind, c.other);
    Tap(other->listBtnBehavior[static_cast<size_t>(TypeButtonBehavior::USE)].Get(), "USE");
    EXPECT_EQ(Data().GetIdEquipSkin(c.kind), c.other);
    EXPECT_EQ(Worn(c.kind), Expected(c.kind, c.other));
    CloseShop();
    EXPECT_EQ(Worn(c.kind), Expected(c.kind, c.other)) << "the item put on with USE stays";
    EXPECT_EQ(Outfit(), StoredOutfit());
    EXPECT_TRUE(ActivePreviewPets().empty()) << "no preview pet stays in the lobby";
  }
}

TEST_F(LobbyShopPreview, TheFigureTurnsFramedAboveThePanelWhileOpenAndStandsBackAfter) {
  eng::Transform* figure = figure_->GetTransform();
  eng::Transform* camera = eng::Camera::Main()->GetTransform();
  const float standing = Yaw(figure);
  const eng::Vec3 cameraHome = camera->Position();
  // Measured before the shop moves the camera, for the comparison with the panel further down.
  const eng::Vec2 lobbyFeet = OnScreen(figure->Position());

  OpenShop();
  EXPECT_FALSE(Lobby()->IsShow()) << "the lobby's buttons make way";
  Frames(3.0f);  // the figure has turned well round before the first pet shows
  TryOn(TypeEquipment::Pet, 3);
  const eng::Rect strip = shop_->rectPreview->WindowRect();
  // Adds up the turn frame by frame, because the yaw alone cannot show a full round. Sixty frames
  // of a sixtieth make one second, so the sum should equal the speed in degrees per second.
  float turned = 0.0f;
  float last = Yaw(figure);
  for (int frame = 0; frame < 60; ++frame) {
    world_->Frame(kPreviewFrame);
    float step = Yaw(figure) - last;
    // Undoes the jump at the end of the range: going from 179 to -179 gives -358, and adding 360
    // leaves the true step of 2.
    if (step > 180.0f) step -= 360.0f;
    if (step < -180.0f) step += 360.0f;
    EXPECT_GT(step, 0.0f) << "frame " << frame;
    turned += step;
    last = Yaw(figure);
  }
  EXPECT_NEAR(turned, shop_->previewTurnSpeed, 1.0f) << "a second of turning";

  // Head to feet inside the strip above the panel, with nothing of the UI over it; the pet too.
  const eng::Vec2 feet = OnScreen(figure->Position());
  // Heights are measured up from the feet: 1.7 stands for the top of the head and 1.1 for the
  // chest.
  const eng::Vec2 head = OnScreen(figure->Position() + eng::Vec3(0.0f, 1.7f, 0.0f));
  const eng::Vec2 chest = OnScreen(figure->Position() + eng::Vec3(0.0f, 1.1f, 0.0f));
  ASSERT_EQ(ActivePreviewPets().size(), 1u);
  const eng::Vec2 pet = OnScreen(ActivePreviewPets().front()->GetTransform()->Position());
  for (const auto& [what, at] :
       {std::pair{"feet", feet}, std::pair{"head", head}, std::pair{"chest", chest}, std::pair{"pet", pet}}) {
    EXPECT_TRUE(strip.Contains(at)) << what << " at " << at.x << ", " << at.y;
    EXPECT_FALSE(Covered(at)) << what << " is under the UI";
  }
  // Screen y grows downward, so the feet have the larger value.
  EXPECT_GT(feet.y - head.y, strip.height * 0.5f) << "the figure fills the strip";
  EXPECT_GT(pet.x - feet.x, strip.width * 0.1f) << "the pet stands on the viewer's right of the figure, "
                                                   "however far the figure has turned";
  // Shows that the reframing matters: with the lobby's camera, the feet would be hidden behind the
  // panel.
  EXPECT_TRUE(Covered(lobbyFeet)) << "where the lobby shows the feet, the panel is";

  CloseShop();
  EXPECT_TRUE(Lobby()->IsShow());
  // Checked right after the closing tap, so the figure and the camera must return at once and not
  // glide back.
  EXPECT_NEAR(Yaw(figure), standing, 0.01f);
  EXPECT_NEAR(glm::length(camera->Position() - cameraHome), 0.0f, 1e-4f);
  // A further second catches a turn that was reset but is still running.
  Frames(1.0f);
  EXPECT_NEAR(Yaw(figure), standing, 0.01f) << "the turn ends with the shop";
  EXPECT_EQ(Worn(TypeEquipment::Pet), Expected(TypeEquipment::Pet, -1))
      << "the preview pet went with the shop";
}

TEST(PreviewFraming, PutsTheFeetAndTopOnTheAreaEdgesWhicheverWayTheCameraLooks) {
  eng::World world;
  auto* camera = eng::CreateObject("Camera")->AddComponent<eng::Camera>();
  camera->SetFieldOfView(60.0f);
  struct Case {
    const char* what;
    eng::Rect area;
    eng::Vec3 facing;
    float eye;
  };
  // Areas are fractions of the screen with y measured from the top. The first runs from 0.1 to
  // 0.38, so the head must land at 0.1 and the feet at 0.38. The last case puts the eye at 5 over
  // a figure 2 high.
  const Case cases[] = {
      {"a strip at the top", {0.1f, 0.1f, 0.8f, 0.28f}, {0, 0, 1}, 1.4f},
      {"the whole screen, looking along x", {0, 0, 1, 1}, {1, 0, 0}, 1.0f},
      {"a box off to the right, looking back", {0.55f, 0.4f, 0.4f, 0.3f}, {-0.3f, 0, -1}, 0.6f},
      {"an eye above the figure is kept below its top", {0.2f, 0.2f, 0.6f, 0.4f}, {0, 0, 1}, 5.0f},
  };
  const eng::Vec3 feet{1.5f, 0.2f, -2.0f};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FigureFrame frame;
    frame.feet = feet;
    frame.height = 2.0f;
    frame.eyeHeight = c.eye;
    frame.facing = c.facing;
    frame.area = c.area;
    // Uses the camera's own field of view and aspect; with other values the projection below would
    // not match the pose.
    const std::optional<CameraPose> pose = FrameFigure(frame, camera->FieldOfView(), camera->Aspect());
    ASSERT_TRUE(pose);
    camera->GetTransform()->SetPositionAndRotation(pose->position, pose->rotation);
    const eng::Vec3 low = camera->WorldToViewportPoint(feet);
    const eng::Vec3 high = camera->WorldToViewportPoint(feet + eng::Vec3(0, 2, 0));
    EXPECT_NEAR(low.y, c.area.y + c.area.height, 1e-3f);
    EXPECT_NEAR(high.y, c.area.y, 1e-3f);
    // Takes the middle of feet and head against the middle of the area, which is 0.75 for the box
    // on the right: 0.55 plus half of 0.4.
    EXPECT_NEAR(0.5f * (low.x + high.x), c.area.x + 0.5f * c.area.width, 0.02f);
    // A point behind a camera can still project into the area, so the depth is checked as well.
    EXPECT_GT(low.z, 0.0f) << "in front of the camera";
  }
  FigureFrame bad;
  // Starts at 0.8 and is 0.4 high, so it would end at 1.2, beyond the screen's edge at 1. The
  // result must be empty, not a clipped pose.
  bad.area = {0, 0.8f, 1, 0.4f};
  EXPECT_FALSE(FrameFigure(bad, 60.0f, 0.5625f)) << "an area past the bottom";
  // This area lies within the screen, so only its zero height can be the reason for refusing it.
  bad.area = {0, 0.2f, 1, 0};
  EXPECT_FALSE(FrameFigure(bad, 60.0f, 0.5625f)) << "an empty area";
}

}  // namespace
}  // namespace game::test
