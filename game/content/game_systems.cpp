// The one place the game's engine systems are installed.
#include "content/game_systems.h"

#include "eng/anim/animator_system.h"
#include "eng/core/world.h"
#include "eng/input/input_system.h"
#include "eng/nav/nav_mesh_system.h"
#include "eng/physics/physics_system.h"
#include "eng/platform/main_thread.h"
#include "eng/pool/pool.h"
#include "eng/render/render_system.h"
#include "eng/render/renderer.h"
#include "eng/routine/routine_system.h"
#include "eng/tween/tween_system.h"
#include "eng/ui/ui_system.h"
#include "flow/sound_manager.h"

namespace game {

// Installs the engine systems on a world in a fixed order and passes the options on to them. The
// unseen flag reaches three of them: the main-thread queue, the renderer and the UI. The options
// come by value because the renderer, input source and audio settings are moved out of them.
GameSystems InstallGameSystems(eng::World& world, GameSystemsOptions options) {
  eng::MainThreadSystem::Install(world).SetWaitForWork(options.unseen);
  eng::InputSystem& input = eng::InputSystem::Install(world);
  if (options.inputSource) input.SetSource(std::move(options.inputSource));
  if (options.withRenderer) {
    eng::RenderSystem::Install(world, std::move(options.renderer)).SetDrawScenes(!options.unseen);
  }
  // Replaces whatever mixer the caller supplied, and must come before the audio settings are moved
  // away on the next line.
  options.audio.mixer = SoundManager::MixerGroups();
  eng::AudioSystem& audio = eng::AudioSystem::Install(world, std::move(options.audio));
  eng::UISystem::Install(world).SetDrawing(!options.unseen);
  eng::PhysicsSystem::Install(world);
  eng::NavMeshSystem& nav = eng::NavMeshSystem::Install(world);
  eng::AnimatorSystem::Install(world);
  eng::RoutineSystem::Install(world);
  eng::TweenSystem::Install(world);
  eng::Pool::Install(world);
  return {input, audio, nav};
}

}  // namespace game
