// The UI root: canvases, screens, overlays, fade, loading cover, splash, tutorial hand, joystick.
#include "content/ui/ui_root_builder.h"

#include "content/ui/icon_catalogue.h"
#include "content/ui/pause_layouts.h"
#include "content/ui/ui_icons.h"
#include "content/ui/ui_layouts.h"
#include "content/ui/ui_style.h"
#include "data/data_texture.h"
#include "eng/core/object.h"
#include "eng/core/templates.h"
#include "eng/core/world.h"
#include "eng/tween/transform_tweens.h"
#include "eng/ui/button.h"
#include "eng/ui/canvas.h"
#include "eng/ui/rect_transform.h"
// The joystick header needs the full rect transform.
#include "eng/ui/joystick.h"
#include "eng/ui/ui_factory.h"
#include "eng/ui/ui_image.h"
#include "ui/joystick_control.h"
#include "ui/loading_start_manager.h"
#include "ui/lucky_wheel.h"
#include "ui/more_game_panel.h"
#include "ui/popup_chest_key.h"
#include "ui/popup_dialog_canvas.h"
#include "ui/popup_no_internet.h"
#include "ui/popup_rate_game.h"
#include "ui/popup_reward_end_game.h"
#include "ui/shop_character.h"
#include "ui/tut_hand.h"
#include "ui/ui_controller.h"
#include "ui/ui_lose.h"
#include "ui/ui_main_lobby.h"
#include "ui/ui_setting.h"
#include "ui/ui_top.h"
#include "ui/ui_upgrade.h"
#include "ui/ui_win.h"
#include "ui/waiting_canvas.h"

namespace game {
namespace {

using eng::Color;
using eng::Vec2;

// Assembles the UI object tree and connects it to a UiController. BuildUiRoot makes a canvas with
// its own sort order for each layer, has the ui_layout builders fill it, and stores the results in
// the controller; where one part needs another, such as the lobby needing the top bar's settings
// button, the order of the calls matters. The overlay templates are registered before their
// instances are requested. BuildLevelWinScreen can later add another win screen beside the
// controller's own, and the ui_layout helpers at the end supply small pieces and endless tweens to
// the screens.
eng::Object* AddCanvas(eng::Object* parent, const std::string& name, int sortOrder) {
  eng::RectTransform* rect = ui_style::Fill(parent, name);
  auto* canvas = rect->GetObject()->AddComponent<eng::Canvas>();
  canvas->SetSortOrder(sortOrder);
  return rect->GetObject();
}

// Does for an existing object what AddCanvas does for a new child. Components already on the root
// are reused, and the pointer is returned so that the call can be nested in a builder's argument.
eng::Object* AddRootCanvas(eng::Object& root, int sortOrder) {
  root.GetOrAddComponent<eng::RectTransform>();
  root.GetOrAddComponent<eng::Canvas>()->SetSortOrder(sortOrder);
  return &root;
}

/// A swipe drawn by the hand near the bottom of the screen, where the joystick is.
TutHand* BuildTutHand(eng::Object* screens) {
  eng::RectTransform* root = ui_style::Fill(screens, "TutHand");
  auto* hand = root->GetObject()->AddComponent<TutHand>();
  // Offsets from the bottom centre of the screen, with y growing upwards. The path climbs to the
  // left, crosses to the right and returns; its last point equals the first, so a repeated swipe
  // closes without a jump.
  const Vec2 points[] = {{0, 420}, {-230, 560}, {230, 560}, {0, 420}};
  int i = 0;
  for (const Vec2& p : points) {
    // The points are named Point1 to Point4 and added to the list in path order.
    eng::RectTransform* point =
        ui_style::Place(root->GetObject(), "Point" + std::to_string(++i), {0.5f, 0.0f}, p, {8, 8});
    hand->listTransPoint.emplace_back(point->GetTransform());
  }
  // The pivot set below matches the drawing: the fingertip is at (104, 16) in a 256-unit icon
  // whose y runs down, which is 0.41 across and 0.94 up.
  eng::UIImage* image = ui_style::Image(root->GetObject(), "Hand", ui_icons::Hand(), Color::White(),
                                        {0.5f, 0.0f}, points[0], {210, 210});
  // The fingertip is the point that follows the path.
  image->GetRectTransform()->SetPivot({0.4f, 0.94f});
  hand->transHands = image->GetTransform();
  // The hand starts hidden, so whoever wants to show it must activate the object.
  root->GetObject()->SetActive(false);
  return hand;
}

}  // namespace

// Registers a builder for each overlay under the name its class declares, so the key cannot drift
// from the class. The lambdas capture nothing and depend on no local of this function. Must run
// before the Instance() checks at the end of BuildUiRoot.
void RegisterUiTemplates() {
  eng::Templates::Register(std::string(WaitingCanvas::kSingletonAttribute.Name), [](eng::Object& root) {
    ui_layout::BuildWaitingCanvas(*AddRootCanvas(root, ui_sort::kWaiting));
  });
  eng::Templates::Register(std::string(PopupDialogCanvas::kSingletonAttribute.Name), [](eng::Object& root) {
    ui_layout::BuildDialog(*AddRootCanvas(root, ui_sort::kDialog));
  });
  eng::Templates::Register(std::string(PopupRateGame::kSingletonAttribute.Name), [](eng::Object& root) {
    ui_layout::BuildRatePopup(*AddRootCanvas(root, ui_sort::kRate));
  });
}

UiController* BuildUiRoot(eng::Object& parent) {
  eng::World* world = eng::World::Current();
  // Paired with EndBuild at the end; there may be no current world, so both calls are guarded. A
  // return added between them would leave the build open.
  if (world) world->BeginBuild();
  const DataTexture& icons = IconCatalogue();
  RegisterUiTemplates();

  eng::RectTransform* rootRect = eng::UIFactory::CreateRect("UI", &parent);
  rootRect->Stretch();
  eng::Object* root = rootRect->GetObject();
  // The controller is created before any screen because the lobby, shop, wheel and chest popup are
  // each given a pointer back to it.
  auto* controller = root->AddComponent<UiController>();

  eng::Object* screens = AddCanvas(root, "Screens", ui_sort::kScreens);
  eng::Joystick* joystick = eng::UIFactory::CreateJoystick(screens, "Movement");
  joystick->GetObject()->AddComponent<JoystickVisuals>()->joystick = joystick;
  // The game starts at the splash and the lobby, where nobody walks.
  joystick->SetEnabled(false);
  controller->Joystick = joystick;
  controller->ObjJoyStick = joystick->GetObject();
  controller->ObjTutHand = BuildTutHand(screens)->GetObject();

  eng::Object* topCanvas = AddCanvas(root, "TopBar", ui_sort::kTopBar);
  UiTop* top = ui_layout::BuildTopBar(topCanvas, icons);
  controller->uiTop = top;
  // The top bar has to exist by now, since the lobby shares its settings button even though the
  // two sit on different canvases.
  controller->uiMainLobby = ui_layout::BuildLobby(screens, icons, top->btnSetting.Get());
  controller->uiMainLobby->uiController = controller;
  controller->uiWin = ui_layout::BuildWinScreen(screens, icons);
  controller->uiLose = ui_layout::BuildLoseScreen(screens);
  ShopCharacter* shop = ui_layout::BuildShop(screens, icons);
  shop->uiController = controller;
  controller->shopCharater = shop;
  LuckyWheel* wheel = ui_layout::BuildLuckyWheel(screens, icons);
  wheel->uiController = controller;
  controller->luckeyWheel = wheel;
  controller->uiUpgrade = ui_layout::BuildUpgrade(screens, icons);
  PopupChestKey* chest = ui_layout::BuildChestPopup(screens, icons);
  chest->uiController = controller;
  controller->popupChestKey = chest;
  // The callback keeps a Ref rather than the raw pointer and tests it on each call, so it does
  // nothing once the Ref is empty.
  eng::Ref<PopupChestKey> chestRef(chest);
  controller->initPopupChestKey = [chestRef](const RewardEndGame& reward) {
    if (chestRef) chestRef->Init(reward);
  };
  controller->popupRewardEndGame = ui_layout::BuildRewardPopup(screens, icons);
  controller->uiSetting = ui_layout::BuildSetting(screens);
  controller->moreGamePanel = ui_layout::BuildMoreGames(screens);
  // The settings screen is built long after the top bar, so its button can only be connected here.
  eng::Ref<UISetting> settingRef(controller->uiSetting.Get());
  top->btnSetting->onClick.Add([settingRef] {
    if (settingRef) settingRef->Open();
  });

  eng::Object* fadeCanvas = AddCanvas(root, "Fade", ui_sort::kFade);
  eng::UIImage* fade = ui_style::Veil(fadeCanvas, Color(0, 0, 0, 0));
  // The veil starts fully transparent but lies above the screens; as a raycast target it could
  // take their clicks unseen.
  fade->SetRaycastTarget(false);
  controller->endGameFadeImage = fade;

  ui_layout::BuildPauseScreens(root, ui_sort::kPause);

  eng::Object* loadingCanvas = AddCanvas(root, "LoadingCover", ui_sort::kLoading);
  eng::Object* loading = ui_layout::BuildLoadingCover(loadingCanvas);
  // The builder returns the cover active, so it is hidden here until loading needs it.
  loading->SetActive(false);
  controller->Loading = loading;

  eng::Object* offlineCanvas = AddCanvas(root, "NoInternet", ui_sort::kNoInternet);
  controller->popupNoInternet = ui_layout::BuildNoInternet(offlineCanvas);

  eng::Object* splashCanvas = AddCanvas(root, "SplashScreen", ui_sort::kSplash);
  controller->loadingStartManager = ui_layout::BuildSplash(splashCanvas);

  // The overlays live on as roots of their own; reuse the ones that exist.
  if (!WaitingCanvas::Instance()) eng::Log::Warning("BuildUiRoot: no waiting overlay");
  // A missing overlay is only logged; the build goes on and the controller is still returned.
  if (!PopupDialogCanvas::Instance()) eng::Log::Warning("BuildUiRoot: no message dialog");
  if (!PopupRateGame::Instance()) eng::Log::Warning("BuildUiRoot: no rating prompt");

  if (world) world->EndBuild();
  return controller;
}

UiWin* BuildLevelWinScreen(UiController& ui, const std::function<UiWin*(eng::Object&)>& make) {
  // The container is found through the controller's existing win screen, so this works only after
  // BuildUiRoot and while that screen exists. The check comes before BeginBuild, so the early
  // return leaves no build open.
  eng::Object* screens = ui.uiWin ? ui.uiWin->gameObject()->Parent() : nullptr;
  if (!screens) {
    eng::Log::Error("BuildLevelWinScreen: the UI root has no screens");
    return nullptr;
  }
  eng::World* world = eng::World::Current();
  if (world) world->BeginBuild();
  // The new screen joins the same parent but is not stored in the controller, whose uiWin still
  // points to the first one; the caller must keep the returned pointer.
  UiWin* win = ui_layout::BuildWinScreen(screens, IconCatalogue(), make);
  if (world) world->EndBuild();
  return win;
}

// [SECTION] Shared pieces

namespace ui_layout {

std::vector<eng::Ref<eng::UIImage>> KeySlots(eng::Object* parent, int count, float size, float spacing,
                                             const DataTexture& icons) {
  std::vector<eng::Ref<eng::UIImage>> slots;
  // Centres the row: three slots spaced 100 apart start at -100 and land on -100, 0 and 100, and a
  // single slot lands on 0. A count of zero skips the loop and returns an empty list.
  const float start = -spacing * static_cast<float>(count - 1) * 0.5f;
  for (int i = 0; i < count; ++i) {
    slots.emplace_back(ui_style::Image(parent, "Key" + std::to_string(i + 1), icons.GetIconKey(false),
                                       Color::White(), {0.5f, 0.5f},
                                       {start + spacing * static_cast<float>(i), 0.0f}, Vec2(size)));
  }
  return slots;
}

// No click handler is attached here; the caller adds its own to the returned button.
eng::Button* CloseButton(eng::Object* parent, Vec2 anchor, Vec2 position, float size) {
  eng::UIImage* close = eng::UIFactory::CreateImage("BtnClose", parent, Color::White());
  close->SetSprite(ui_icons::Close());
  close->GetRectTransform()->Place(anchor, position, Vec2(size));
  return close->GetObject()->AddComponent<eng::Button>();
}

eng::UIImage* Spinner(eng::Object* parent, Vec2 position, float diameter, Color color) {
  eng::UIImage* ring = ui_style::Image(parent, "Spinner", eng::UISprites::Ring(0.2f), color, {0.5f, 0.5f},
                                       position, Vec2(diameter));
  ring->SetType(eng::ImageType::Filled);
  ring->SetFillMethod(eng::FillMethod::Radial360);
  // The missing quarter is what makes the rotation visible, as a full ring would look still.
  ring->SetFillAmount(0.75f);
  // A full turn ends in the orientation it began with, so restarting shows no jump, and linear
  // easing keeps the speed even across the restart.
  eng::TweenLocalRotate(ring->GetTransform(), {0, 0, -360}, 1.0f, eng::RotateMode::Euler)
      .SetEase(eng::Ease::Linear)
      .SetLoops(-1, eng::LoopType::Restart)
      .SetUpdate(true);
  return ring;
}

eng::UIImage* SpinningRays(eng::Object* parent, Vec2 position, float diameter, Color color) {
  eng::UIImage* rays =
      ui_style::Image(parent, "Rays", ui_icons::Rays(), color, {0.5f, 0.5f}, position, Vec2(diameter));
  // One turn takes 14 seconds and the icon has 14 rays, so the burst moves on by one ray per
  // second.
  eng::TweenLocalRotate(rays->GetTransform(), {0, 0, -360}, 14.0f, eng::RotateMode::Euler)
      .SetEase(eng::Ease::Linear)
      .SetLoops(-1, eng::LoopType::Restart)
      .SetUpdate(true);
  return rays;
}

// Each direction takes `seconds`, so a value of 0.8 gives a full pulse every 1.6 seconds. Nothing
// is returned, so the caller gets no handle to the endless tween.
void Pulse(eng::Object* object, float scale, float seconds) {
  eng::TweenScale(object->GetTransform(), scale, seconds)
      .SetEase(eng::Ease::InOutSine)
      .SetLoops(-1, eng::LoopType::Yoyo)
      .SetUpdate(true);
}

}  // namespace ui_layout
}  // namespace game
