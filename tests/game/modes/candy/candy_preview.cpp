// Renders the candy level in a hidden 540x960 window and writes PNGs for review:
//   candy_preview <folder>  ->  candy_choose.png (the tins), candy_cutting.png (half traced, loose pieces
//   falling), candy_win.png (the candy on the character's head), candy_lose.png (the guard's shot)
// The autoplay bot does the tapping and tracing. Needs a display (xvfb-run).
#include <cstdio>
#include <filesystem>
#include <string>

#include "autoplay/autoplay_input.h"
#include "autoplay/candy_strategy.h"
#include "autoplay/headless_session.h"
#include "content/candy/candy_scenes.h"
#include "eng/core/log.h"
#include "eng/core/random.h"
#include "eng/core/world.h"
#include "eng/platform/key_value_store.h"
#include "eng/platform/preferences.h"
#include "eng/render/render_system.h"
#include "eng/render/renderer.h"
#include "eng/render/window.h"
#include "flow/fsm_state.h"
#include "flow/game_manager.h"
#include "modes/candy/candy.h"
#include "modes/candy/candy_level_manager.h"

namespace {

// Plays the candy level twice in a hidden window, first to a win and then to a loss, and saves
// pictures on the way. Each run builds its own Preview, whose constructor installs the
// preferences, seeds the random source and sets up renderer and world before loading the first
// scene. PlayOne then steps that world while the bot plays and cracks the deciding pieces itself.
// The winning run writes three of the pictures, the losing run only the last.
constexpr float kFrame = 1.0f / 60.0f;

// Owns all that one run needs. Preferences and the random source are global, so two of these must
// not be alive at once.
class Preview {
 public:
  Preview(const std::filesystem::path& out, eng::Window& window, uint64_t seed) : out_(out) {
    eng::Preferences::Install(&store_);
    eng::Random::Global().Seed(seed);
    auto renderer = eng::Renderer::CreateGl(window, {.msaaSamples = 4});
    // Leaving early keeps render_ null, which Ready reports; the world then has no systems or
    // scenes and must not be played.
    if (!renderer) {
      std::fprintf(stderr, "no renderer: %s\n", renderer.ErrorText().c_str());
      return;
    }
    game::autoplay::InstallGameSystems(world_, std::move(renderer).Value());
    render_ = eng::RenderSystem::Current();
    render_->SetPresent(false);
    const game::candy::CandyVariant v = game::candy::CandyTable();
    // The variant is captured by value, because it is a local of this constructor and the builder
    // is kept in the build list.
    world_.SetBuildScenes(game::autoplay::HeadlessBuildList(
        {{v.name, [v](eng::Scene& scene) { game::candy::BuildCandyScene(scene, v); }}}));
    world_.LoadSceneNow(0);
    // Six seconds of game time carry the start-up past its splash screen.
    world_.Advance(6.0f, kFrame);
  }
  // Runs before the members are destroyed, so the installed pointer is cleared while store_ still
  // exists.
  ~Preview() { eng::Preferences::Install(nullptr); }

  bool Ready() const { return render_ != nullptr; }
  bool In(game::GameState s) {
    // There may be no current state yet, which counts as not being in any.
    const game::FSMState* current = game::GameManager::Instance()->GameStateController().CurrentState();
    return current && current->GetId() == static_cast<int>(s);
  }
  /// Frames while `keepGoing` holds, the bot playing, at most `limit` seconds.
  template <typename Pred>
  void Play(Pred keepGoing, float limit) {
    for (float t = 0; t < limit && keepGoing(); t += kFrame) {
      // Without a level the frames still run, so this also serves to wait for one to load.
      if (auto* level = game::CandyLevelManager::Instance()) bot_.Play(level, input_);
      world_.Frame(kFrame);
    }
  }
  void Begin() { bot_.Begin(game::CandyLevelManager::Instance()); }
  void Shot(const std::string& name) {
    const std::string path = (out_ / (name + ".png")).string();
    if (!render_->GetRenderer().SaveScreenshot(path))
      std::fprintf(stderr, "could not write %s\n", path.c_str());
    std::printf("%s\n", path.c_str());
  }
  eng::World& World() { return world_; }

 private:
  std::filesystem::path out_;
  eng::KeyValueStore store_ = std::move(eng::KeyValueStore::OpenInMemory()).Value();
  eng::World world_;
  eng::RenderSystem* render_ = nullptr;
  game::autoplay::CandyStrategy bot_;
  game::autoplay::AutoplayInput input_;
};

// Plays a level from the box choice: half traced, then decided one way or the other.
bool PlayOne(const std::filesystem::path& out, eng::Window& window, bool win, uint64_t seed) {
  using game::GameState;
  Preview p(out, window, seed);
  if (!p.Ready()) return false;
  game::GameManager::Instance()->LoadLevel();
  p.Play([&] { return !p.In(GameState::PREPARATION); }, 5.0f);
  p.World().Advance(0.6f, kFrame);
  p.Begin();
  if (win) p.Shot("candy_choose");
  game::CandyLevelManager* level = game::CandyLevelManager::Instance();
  p.Play([&] { return !level->PickedCandy(); }, 5.0f);
  game::Candy* candy = level->PickedCandy();
  // Null when the bot has not chosen a tin within the 5 s.
  if (!candy) return false;
  const int start = 180;
  // Stops at 90 intact outside pieces, half of the fixed 180, or after 40 s. A count of zero keeps
  // the loop going too.
  p.Play([&] { return candy->IntactOutside() == 0 || candy->IntactOutside() > start / 2; }, 40.0f);
  if (win) p.Shot("candy_cutting");
  for (const auto& ref : candy->candyPieces) {
    game::CandyPiece* piece = ref.Get();
    // For a win this picks the intact outside pieces and cracks them all; for a loss it picks the
    // shape's pieces, where the first one is enough.
    if (piece && !piece->IsCracked() && piece->IsInside() != win) {
      piece->Crack();
      if (!win) break;
    }
  }
  p.World().Advance(win ? 1.6f : 2.45f, kFrame);
  p.Shot(win ? "candy_win" : "candy_lose");
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path out = argc > 1 ? argv[1] : "/tmp/recess-candy";
  std::filesystem::create_directories(out);
  auto window =
      eng::Window::Create({.title = "candy", .width = 540, .height = 960, .vsync = false, .hidden = true});
  if (!window) {
    std::fprintf(stderr, "no display: %s\n", window.ErrorText().c_str());
    return 1;
  }
  eng::Log::SetLevel(eng::LogLevel::Error);
  if (!PlayOne(out, *window.Value(), true, 3)) return 1;
  // The first run's Preview is gone by now, so this one installs its own preferences and seed.
  if (!PlayOne(out, *window.Value(), false, 4)) return 1;
  return 0;
}
