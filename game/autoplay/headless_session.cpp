// The headless session: systems, main scene and lobby.
#include "autoplay/headless_session.h"

#include "characters/camera_controller.h"
#include "content/art/props.h"
#include "content/characters/lobby_figures.h"
#include "content/characters/skin_catalogue.h"
#include "content/sound/sound_manager_template.h"
#include "content/ui/ui_root_builder.h"
#include "data/player_data_manager.h"
#include "eng/anim/animator_system.h"
#include "eng/audio/audio_listener.h"
#include "eng/audio/audio_system.h"
#include "eng/core/object.h"
#include "eng/input/input_system.h"
#include "eng/nav/nav_mesh_system.h"
#include "eng/physics/physics_system.h"
#include "eng/platform/main_thread.h"
#include "eng/pool/pool.h"
#include "eng/render/camera.h"
#include "eng/render/render_system.h"
#include "eng/render/renderer.h"
#include "eng/routine/routine_system.h"
#include "eng/tween/tween_system.h"
#include "eng/ui/ui_system.h"
#include "flow/game_manager.h"
#include "flow/lobby_manager.h"
#include "ui/ui_controller.h"

namespace game::autoplay {
namespace {

// Everything but the input and the renderer.
void InstallSimulation(eng::World& world) {
  eng::AudioSystem::Install(world, {});
  eng::UISystem::Install(world);
  eng::PhysicsSystem::Install(world);
  eng::NavMeshSystem::Install(world);
  eng::AnimatorSystem::Install(world);
  eng::RoutineSystem::Install(world);
  eng::TweenSystem::Install(world);
  eng::Pool::Install(world);
}

}  // namespace

void InstallGameSystems(eng::World& world, std::unique_ptr<eng::Renderer> renderer) {
  eng::MainThreadSystem::Install(world);
  eng::InputSystem::Install(world);
  eng::RenderSystem::Install(world, std::move(renderer));
  InstallSimulation(world);
}

void InstallHeadlessSystems(eng::World& world, bool withRenderer) {
  if (withRenderer) {
    InstallGameSystems(world, nullptr);
    return;
  }
  eng::MainThreadSystem::Install(world);
  eng::InputSystem::Install(world);
  InstallSimulation(world);
}

eng::SceneDef HeadlessMainScene(LevelConstraint constraint) {
  return {"Main", [constraint](eng::Scene& s) {
            RegisterSoundManagerTemplate();
            auto* data = s.CreateObject("PlayerData")->AddComponent<PlayerDataManager>();
            data->dataTextureSkin = &DefaultSkinCatalogue();

            eng::Object* cam = s.CreateObject("Main Camera");
            cam->SetTag("MainCamera");
            auto* camera = cam->AddComponent<eng::Camera>();
            camera->SetFieldOfView(60.0f);
            camera->SetClipPlanes(0.3f, 400.0f);
            auto* rig = cam->AddComponent<CameraController>();
            rig->camera = camera;
            // The listener rides on the player (the controller carries it): on a child, not on the camera.
            rig->audioListener = eng::CreateObject("Listener", cam)->AddComponent<eng::AudioListener>();

            eng::Object* coffin = s.CreateObject("CoffinRoom");
            art::AddProp(*coffin, "Coffin", art::CoffinMesh());
            coffin->SetActive(false);

            eng::Object* uiRoot = s.CreateObject("UIRoot");
            UiController* ui = BuildUiRoot(*uiRoot);

            auto* gm = s.CreateObject("GameManager")->AddComponent<GameManager>();
            gm->playerDataManager = data;
            gm->uiController = ui;
            gm->mainCamera = rig;
            gm->coffinRoom = coffin;
            gm->endGameFadeImage = ui->endGameFadeImage;
            gm->numberTextureCount = kContestantNumberCount;
            gm->keepDiagnosticLog = true;
            gm->levelConstraint = constraint;
          }};
}

eng::SceneDef HeadlessLobbyScene() {
  return {"Lobby", [](eng::Scene& s) {
            s.CreateObject("LobbyManager")->AddComponent<LobbyManager>();
            AddLobbyFigures(s);
          }};
}

std::vector<eng::SceneDef> HeadlessBuildList(std::vector<eng::SceneDef> levels) {
  std::vector<eng::SceneDef> list;
  list.push_back(HeadlessMainScene(LevelConstraint({2, 2, 2, 2, 2, 2, 2, 2})));
  list.push_back(HeadlessLobbyScene());
  for (eng::SceneDef& level : levels) list.push_back(std::move(level));
  return list;
}

}  // namespace game::autoplay
