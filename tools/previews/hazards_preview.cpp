// Renders the red-light obstacle field, the mine field and the doll blow-up to PNGs for looking at.
// Usage: hazards_preview OUTPUT_DIR (needs a display or a virtual one).
#include <functional>
#include <string>
#include <vector>

#include "content/redlight/rlgl_hazard_layouts.h"
#include "modes/redlight/obstacles/moving_trap.h"
#include "modes/redlight/obstacles/trap_spike.h"
#include "modes/redlight/powerups/mine.h"
#include "modes/redlight/powerups/rlgl_doll_explosion.h"
#include "modes/redlight/rlgl_bot.h"
#include "preview_world.h"

namespace {

using eng::Vec3;
using game::preview::PreviewWorld;
using game::preview::Shot;
constexpr float kStep = PreviewWorld::kStep;

/// Something done to the field (taking pictures as it goes), then the pictures taken after it.
struct Step {
  std::function<void(PreviewWorld&)> action;
  std::vector<Shot> shots;
};

bool Field(eng::Window& window, const game::redlight::RedLightVariant& variant, const std::string& dir,
           const std::vector<Step>& steps) {
  PreviewWorld preview(window, dir);
  preview.LoadField(variant);
  bool ok = true;
  for (const Step& step : steps) {
    if (step.action) step.action(preview);
    for (const Shot& s : step.shots) ok = preview.Take(s) && ok;
  }
  return ok;
}

// A close look at the first saw on its rail and at a spike plate striking.
void TrapsUpClose(PreviewWorld& preview) {
  auto saws = preview.world.FindObjectsOfType<game::MovingTrap>();
  auto plates = preview.world.FindObjectsOfType<game::TrapSpike>();
  if (saws.empty() || plates.empty()) return;
  for (game::TrapSpike* plate : plates) plate->ActiveSpike();
  preview.world.Advance(0.62f, kStep);
  const Vec3 p = saws.front()->GetTransform()->Position();
  preview.Take({"obstacle_saw.png", p + Vec3(2.5f, 3.0f, -5.0f), p + Vec3(0, 0.5f, 0)});
  const Vec3 q = plates.front()->GetTransform()->Position();
  preview.Take({"obstacle_spikes.png", q + Vec3(2.0f, 2.5f, -4.0f), q + Vec3(0, 0.4f, 0)});
}

// Three bots stand beside the nearest mine of the first zone, which then goes off.
void BlastNearBots(PreviewWorld& preview) {
  game::Mine* mine = nullptr;
  for (game::Mine* m : preview.world.FindObjectsOfType<game::Mine>()) {
    const Vec3 p = m->GetTransform()->Position();
    if (p.z < 24.0f && p.x < -6.0f && (!mine || p.z < mine->GetTransform()->Position().z)) mine = m;
  }
  if (!mine) return;
  const Vec3 at = mine->GetTransform()->Position();
  auto bots = preview.world.FindObjectsOfType<game::RLGLBot>();
  for (size_t i = 0; i < bots.size() && i < 3; ++i) {
    bots[i]->GetTransform()->SetPosition(at + Vec3(-1.2f + 1.2f * static_cast<float>(i), 0.1f, -1.4f));
  }
  mine->Trigger();
  preview.world.Advance(mine->TriggerTime() + 1.2f, kStep);
}

void BlowUpDoll(PreviewWorld& preview) {
  for (auto* offer : preview.world.FindObjectsOfType<game::RLGLDollExplosion>(true)) offer->BlowUpDoll(1);
  preview.world.Advance(2.5f, kStep);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string dir = argc > 1 ? argv[1] : ".";
  auto window = PreviewWorld::OpenWindow("hazards");
  if (!window) return 1;
  game::redlight::RegisterRedLightHazards();
  bool ok = Field(*window, game::redlight::ObstacleField(), dir,
                  {{nullptr,
                    {{"obstacle_field.png", {0, 42, -26}, {0, 0, 40}},
                     {"obstacle_field_close.png", {1, 7.5f, -9}, {-3, 0, 11}, 62},
                     {"obstacle_traps.png", {-6, 5.5f, -1}, {-7, 0, 12}, 70}}},
                   {TrapsUpClose, {}}});
  ok = Field(*window, game::redlight::MineField(), dir,
             {{nullptr, {{"mine_field.png", {0, 42, -26}, {0, 0, 40}}}},
              {BlastNearBots, {{"mine_field_blast.png", {-4, 6, 8}, {-9, 0.5f, 21}, 60}}}}) &&
       ok;
  ok = Field(*window, game::redlight::PlainField(), dir,
             {{BlowUpDoll, {{"doll_blowup.png", {0, 14, 62}, {0, 8, 92}, 60}}},
              {[](PreviewWorld& p) { p.world.Advance(3.0f, kStep); },
               {{"doll_landed.png", {0, 14, 62}, {0, 2, 88}, 60}}}}) &&
       ok;
  return ok ? 0 : 3;
}
