// Game start-up: the main scene with the services, player data, UI root and game manager, and the lobby.
//
// [SECTION] Templates and build list
// [SECTION] Main scene
// [SECTION] Lobby scene
#include "content/game_boot.h"

#include "characters/camera_controller.h"
#include "content/art/art_materials.h"
#include "content/art/props.h"
#include "content/catalogues.h"
#include "content/characters/blood_effects.h"
#include "content/characters/contestant_body.h"
#include "content/characters/lobby_figures.h"
#include "content/characters/skin_catalogue.h"
#include "content/coffin_room.h"
#include "content/content_warmup.h"
#include "content/redlight/rlgl_hazard_layouts.h"
#include "content/sound/sound_manager_template.h"
#include "content/ui/icon_catalogue.h"
#include "content/ui/ui_root_builder.h"
#include "data/data_texture.h"
#include "data/data_texture_skin.h"
#include "data/game_layers.h"
#include "data/player_data_manager.h"
#include "eng/audio/audio_listener.h"
#include "eng/render/camera.h"
#include "eng/render/light.h"
#include "eng/render/particle_system.h"
#include "eng/render/render_environment.h"
#include "eng/ui/ui_image.h"
#include "flow/flow_services.h"
#include "flow/game_manager.h"
#include "flow/lobby_manager.h"
#include "flow/prefab_storage.h"
#include "services/ad_manager.h"
#include "services/ad_overlay_presenter.h"
#include "services/game_flow_services.h"
#include "services/game_service.h"
#include "services/notification_manager.h"
#include "ui/popup_no_internet.h"
#include "ui/ui_controller.h"

namespace game {

// [SECTION] Templates and build list

void RegisterGameTemplates() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  layers::Register();
  RegisterSoundManagerTemplate();
  RegisterCharacterTemplates();
  redlight::RegisterRedLightHazards();
}

BuildList GameBuildList(const BootOptions& options) {
  // The main scene needs the finished constraint, which needs the list: fill it in once known.
  auto constraint = std::make_shared<LevelConstraint>();
  BuildList list = MakeBuildList(
      {"Main", [options, constraint](eng::Scene& s) { BuildMainScene(s, options, *constraint); }},
      {"Lobby", BuildLobbyScene}, ShippedLevelScenes());
  *constraint = list.constraint;
  return list;
}

void BootGame(eng::World& world, const BootOptions& options) {
  // Templates are registered before any scene is built, and the build list is handed over before a
  // scene is loaded from it.
  RegisterGameTemplates();
  BuildList list = GameBuildList(options);
  world.SetBuildScenes(std::move(list.scenes));
  // Index 0 is the main scene because MakeBuildList pushes it first; the lobby follows at 1.
  world.LoadSceneNow(0);
}

// [SECTION] Main scene

namespace {

CameraController* BuildMainCamera(eng::Scene& scene) {
  eng::Object* cameraObject = scene.CreateObject("Main Camera");
  cameraObject->SetTag("MainCamera");
  auto* camera = cameraObject->AddComponent<eng::Camera>();
  camera->SetFieldOfView(60.0f);
  camera->SetClipPlanes(0.1f, 400.0f);
  // The listener rides on the player during play, so it is an object of its own.
  auto* listener = scene.CreateObject("Audio Listener")->AddComponent<eng::AudioListener>();
  auto* controller = cameraObject->AddComponent<CameraController>();
  controller->camera = camera;
  controller->audioListener = listener;
  // Starting pose: three units up and eight behind the origin, tilted by 10 degrees.
  cameraObject->GetTransform()->SetPositionAndRotation({0, 3, -8}, eng::Euler(10, 0, 0));
  return controller;
}

// The red-light fields depend on this light: their BuildLights searches the world for a
// directional light and adds a sun of its own only when it finds none. Removing this one or
// changing its type would change how those levels are lit.
void BuildSunAndSky(eng::Scene& scene) {
  eng::Object* sun = scene.CreateObject("Directional Light");
  auto* light = sun->AddComponent<eng::Light>();
  light->SetType(eng::LightType::Directional);
  light->SetColor(eng::Color::FromHex(0xFFF1DC));
  light->SetIntensity(1.15f);
  light->SetShadows(true);
  sun->GetTransform()->SetRotation(eng::Euler(50, -30, 0));
  scene.CreateObject("Environment")->AddComponent<eng::RenderEnvironment>();
}

/// Confetti over the field, shown on a win.
eng::Object* BuildWinEffect(eng::Scene& scene) {
  eng::Object* effect = scene.CreateObject("WinEffect");
  eng::ParticleSettings s;
  s.loop = true;
  s.duration = 2.0f;
  s.startLifetime = {2.0f, 3.0f};
  s.startSpeed = {4.0f, 8.0f};
  s.startSize = {0.12f, 0.22f};
  s.startColor = eng::Color::FromHex(0xFFD23F);
  s.startColorAlt = eng::Color::FromHex(0xFF4F8B);
  s.gravityModifier = 0.35f;
  // At 60 particles a second, each living 2 to 3 seconds, the effect settles at about 150 live
  // particles.
  s.rateOverTime = 60;
  s.shape = eng::ParticleShape::Cone;
  s.shapeAngle = 35;
  effect->AddComponent<eng::ParticleSystem>(s);
  effect->GetTransform()->SetPositionAndRotation({0, 1, 4}, eng::Euler(-90, 0, 0));
  // The emitter loops, so it is created inactive and stays out of sight until it is switched on
  // through the pointer that the game manager receives.
  effect->SetActive(false);
  return effect;
}

/// The advert, analytics and reminder services, kept for the whole run.
void BuildServices(eng::Scene& scene, const BootOptions& options) {
  // The game manager built after the services talks to them through the flow's interface.
  FlowServices::Install(&GameFlowServices::Shared());
  eng::Object* services = scene.CreateObject("Services");
  services->AddComponent<AdManager>();
  services->AddComponent<GameService>();
  auto* notifications = services->AddComponent<NotificationManager>();
  notifications->data = DefaultNotifications();
  if (!options.headless) services->AddComponent<AdOverlayPresenter>();
}

}  // namespace

void BuildMainScene(eng::Scene& scene, const BootOptions& options, const LevelConstraint& constraint) {
  // Headless runs never draw or hear the content, so only a windowed run makes it ahead.
  if (!options.headless)
    ContentWarmup::Start(*scene.CreateObject("ContentWarmup"), ContentWarmup::DefaultThreads());
  CameraController* camera = BuildMainCamera(scene);
  BuildSunAndSky(scene);
  BuildServices(scene, options);

  eng::Object* data = scene.CreateObject("PlayerDataManager");
  auto* playerData = data->AddComponent<PlayerDataManager>();
  playerData->dataTexture = &IconCatalogue();
  playerData->dataRewardEndGame = &DefaultRewardTrack();
  playerData->dataLuckyWheel = &DefaultLuckyWheel();
  playerData->dataShopSkin = &DefaultShopSkin();
  playerData->dataTextureSkin = &DefaultSkinCatalogue();
  auto* prefabs = scene.CreateObject("PrefabStorage")->AddComponent<PrefabStorage>();
  prefabs->fxBlood = &BloodSplashTemplate();
  prefabs->fxBlood2 = &BloodParticlesTemplate();

  eng::Object* uiRoot = scene.CreateObject("UI");
  UiController* ui = BuildUiRoot(*uiRoot);
  // Nobody sees a headless run's panel, and a simulated or real offline machine must not freeze it.
  if (options.headless && ui && ui->popupNoInternet) ui->popupNoInternet->SetEnabled(false);

  eng::Object* coffinRoom = BuildCoffinRoom(*scene.CreateObject("CoffinRoomHolder"));
  eng::Object* winEffect = BuildWinEffect(scene);

  auto* gm = scene.CreateObject("GameManager")->AddComponent<GameManager>();
  gm->levelConstraint = constraint;
  gm->playerDataManager = playerData;
  gm->uiController = ui;
  gm->endGameFadeImage = ui ? ui->endGameFadeImage.Get() : nullptr;
  gm->mainCamera = camera;
  gm->coffinRoom = coffinRoom;
  gm->winEffect = winEffect;
  gm->numberTextureCount = DefaultSkinCatalogue().numberTextureCount;
  gm->keepDiagnosticLog = options.keepDiagnosticLog;
}

// [SECTION] Lobby scene

void BuildLobbyScene(eng::Scene& scene) {
  eng::Object* room = scene.CreateObject("Dormitory");
  art::AddProp(*room, "Floor", art::MakeGroundMesh({24, 24}), {0, 0, 4}, art::FloorMaterial());
  art::AddProp(*room, "BackWall", art::MakeWallMesh({24, 8, 0.4f}), {0, 4, 14}, art::SkyMuralMaterial());
  for (int side : {-1, 1}) {
    art::AddProp(*room, side < 0 ? "LeftWall" : "RightWall", art::MakeWallMesh({0.4f, 8, 24}),
                 {side * 10.0f, 4, 4});
    for (int row = 0; row < 3; ++row) {
      eng::MeshRenderer* bed =
          art::AddProp(*room, "BunkBed", art::BunkBedMesh(), {side * 6.5f, 0, 4.0f + row * 3.5f});
      bed->GetTransform()->SetRotation(eng::Euler(0, side * 90.0f, 0));
    }
  }
  auto* lobby = scene.CreateObject("LobbyManager")->AddComponent<LobbyManager>();
  lobby->cameraPosition = {0, 2.6f, -4.5f};
  lobby->cameraRotation = {12, 0, 0};
  AddLobbyFigures(scene);
}

}  // namespace game
