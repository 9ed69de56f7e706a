// Writes PNGs of the night-time fight for review: the power-up choice, the dark dormitory mid-fight
// with the autoplay bot hunting, the snap with the guards shooting, and the player walking into a laundry
// basket under a lamp and kicking it away, the player by a side wall, and a bot passing a bed. Usage:
// fight_preview <folder>
#include <cstdio>
#include <filesystem>

#include "autoplay/autoplay_input.h"
#include "autoplay/fight_strategy.h"
#include "characters/nav_mesh_mover.h"
#include "content/fight/fight_scenes.h"
#include "eng/core/log.h"
#include "eng/core/object.h"
#include "eng/core/scene.h"
#include "eng/core/transform.h"
#include "eng/physics/rigidbody.h"
#include "eng/render/light.h"
#include "game_preview.h"
#include "modes/fight/ntf_bot.h"
#include "modes/fight/ntf_manager.h"
#include "modes/fight/ntf_player.h"
#include "modes/fight/ntf_snap.h"

int main(int argc, char** argv) {
  const std::filesystem::path out = argc > 1 ? argv[1] : "/tmp/recess-fight";
  std::filesystem::create_directories(out);
  auto window = game::test::GamePreview::OpenWindow("fight");
  if (!window) return 1;
  eng::Log::SetLevel(eng::LogLevel::Error);
  const game::fight::FightVariant v = game::fight::Dormitory();
  game::test::GamePreview p(
      out, *window, {{v.name, [v](eng::Scene& scene) { game::fight::BuildFightScene(scene, v); }}}, 6);
  if (!p.Ready()) return 1;
  game::GameManager::Instance()->LoadLevel();
  if (!p.RunUntil(game::GameState::PREPARATION, 5.0f)) return 1;
  auto* level = game::NTFManager::Instance();
  p.World().Advance(0.5f, game::test::GamePreview::kFrame);
  p.Shot("fight_powerups");
  // The bot plays: the power-up, then the hunt with the stick.
  game::autoplay::FightStrategy strategy;
  game::autoplay::AutoplayInput input;
  strategy.Begin(level);
  for (float t = 0; t < 3.5f; t += game::test::GamePreview::kFrame) {
    strategy.Play(level, input);
    p.World().Frame(game::test::GamePreview::kFrame);
  }
  p.Shot("fight_midfight");
  if (game::NTFSnap* snap = level->NtfSnap()) snap->OnClick();
  p.World().Advance(1.25f, game::test::GamePreview::kFrame);
  p.Shot("fight_snap");

  // The laundry basket nearest a lamp; the player stops 2.5 m to its left, then walks into it.
  p.World().Advance(2.0f, game::test::GamePreview::kFrame);
  game::NTFPlayer* player = level->Player();
  eng::Object* room = level->GetObject()->GetScene()->FindRoot("Dormitory");
  if (!player || !room) return 1;
  eng::Rigidbody* basket = nullptr;
  float nearest = 1e9f;
  for (int i = 0; i < room->GetTransform()->ChildCount(); ++i) {
    eng::Object* o = room->GetTransform()->GetChild(i)->GetObject();
    if (o->Name() != "LaundryBasket") continue;
    for (eng::Light* light : p.World().FindObjectsOfType<eng::Light>()) {
      if (light->Type() != eng::LightType::Point) continue;
      const eng::Vec3 d = light->GetTransform()->Position() - o->GetTransform()->Position();
      if (const float flat = d.x * d.x + d.z * d.z; flat < nearest) {
        nearest = flat;
        basket = o->GetComponent<eng::Rigidbody>();
      }
    }
  }
  if (!basket) return 1;
  input.ReleaseStick();
  player->GetTransform()->SetPosition(basket->Position() + eng::Vec3(-2.5f, 0.12f, 0.0f));
  p.World().Advance(1.2f, game::test::GamePreview::kFrame);
  p.Shot("fight_loose_things");
  input.HoldStick({1.0f, 0.0f});
  p.RunWhile([&] { return eng::Length(basket->Velocity()) < 1.0f; }, 2.0f);
  p.World().Advance(0.25f, game::test::GamePreview::kFrame);
  p.Shot("fight_kick");
  // By the right-hand wall: past its face only its dark top shows.
  input.ReleaseStick();
  player->GetTransform()->SetPosition({v.width * 0.5f - 2.0f, 0.12f, -3.0f});
  p.World().Advance(1.5f, game::test::GamePreview::kFrame);
  p.Shot("fight_side_wall");
  // A bot sent from one end of a bed to the other, seen as it passes the bed: it goes round it.
  eng::Object* bed = nullptr;
  for (int i = 0; i < room->GetTransform()->ChildCount() && !bed; ++i) {
    eng::Object* o = room->GetTransform()->GetChild(i)->GetObject();
    if (o->Name() == "BunkBed") bed = o;
  }
  game::NTFBot* bot = nullptr;
  for (game::Character* c : level->Characters()) {
    static_cast<game::NTFCharacter*>(c)->CanAttack = false;
    if (!bot) bot = dynamic_cast<game::NTFBot*>(c);
  }
  if (!bed || !bot || !level->Player()) return 1;
  const eng::Vec3 middle = bed->GetTransform()->Position() * eng::Vec3(1, 0, 1);
  level->Player()->ActivateShield(true);
  level->Player()->GetTransform()->SetPosition(middle + eng::Vec3(2.2f, 0.12f, 0.0f));
  bot->GetTransform()->SetPosition(middle + eng::Vec3(0, 0.05f, -2.5f));
  p.World().Frame(game::test::GamePreview::kFrame);
  bot->navMeshAgent->SetDestination(middle + eng::Vec3(0, 0, 2.5f));
  p.RunWhile([&] { return bot->GetTransform()->Position().z < middle.z; }, 3.0f);
  p.Shot("fight_round_a_bed");
  return 0;
}
