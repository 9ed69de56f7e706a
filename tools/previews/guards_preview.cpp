// Renders a pair of armed guards by the doll, one firing, and the coffin room through its own camera,
// to PNGs for looking at. Usage: guards_preview OUTPUT_DIR (needs a display or a virtual one).
#include <string>

#include "content/coffin_room.h"
#include "content/redlight/rlgl_props.h"
#include "content/soldier_figures.h"
#include "eng/core/object.h"
#include "modes/finale/soldier.h"
#include "preview_world.h"

namespace {

using eng::Vec3;
using game::preview::PreviewWorld;

}  // namespace

int main(int argc, char** argv) {
  const std::string dir = argc > 1 ? argv[1] : ".";
  auto window = PreviewWorld::OpenWindow("guards");
  if (!window) return 1;
  PreviewWorld preview(*window, dir);
  preview.LoadField(game::redlight::PlainField());
  eng::World& world = preview.world;

  // Two armed guards on the field before the finish line, both aiming, one firing down the field.
  const Vec3 target{0, 1.0f, 60};
  world.BeginBuild();
  game::Soldier* guards[2] = {};
  for (int i = 0; i < 2; ++i) {
    eng::Object* o = eng::CreateObject(i == 0 ? "Aiming" : "Firing");
    o->GetTransform()->SetPosition({i == 0 ? -1.4f : 1.4f, 0, 72});
    guards[i] = game::BuildSoldier(*o, i == 0 ? game::art::GuardRank::Triangle : game::art::GuardRank::Circle,
                                   &game::redlight::BulletTemplate());
  }
  eng::Object* main = eng::CreateObject("Main");
  eng::Object* room = game::BuildCoffinRoom(*main);
  world.EndBuild();
  world.Advance(0.3f, PreviewWorld::kStep);
  for (game::Soldier* g : guards) g->Aim(target);
  world.Advance(0.6f, PreviewWorld::kStep);
  guards[1]->ShootAt(target);
  world.Advance(0.06f, PreviewWorld::kStep);
  bool ok = preview.Take({"armed_guards.png", {4.0f, 2.2f, 66.5f}, {0, 1.1f, 71.5f}, 50});

  // The coffin room as the game shows it: the main camera off, the room's own camera on.
  if (eng::Camera* camera = eng::Camera::Main()) camera->GetObject()->SetActive(false);
  room->SetActive(true);
  world.Advance(1.3f, PreviewWorld::kStep);
  ok = preview.Take({"coffin_room.png", {}, {}, 0}) && ok;
  return ok ? 0 : 3;
}
