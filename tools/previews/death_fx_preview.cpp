// Renders a masked contestant close up and the blood splash at two moments of its sequence (the first,
// biggest spray and the smaller one after the skip ahead) to PNGs for looking at.
// Usage: death_fx_preview OUTPUT_DIR (needs a display or a virtual one).
#include <string>
#include <vector>

#include "characters/blood_controller.h"
#include "characters/character.h"
#include "characters/skin_changer.h"
#include "content/characters/blood_effects.h"
#include "eng/core/transform.h"
#include "eng/pool/pool.h"
#include "preview_world.h"

namespace {

using eng::Vec3;
using game::preview::PreviewWorld;

}  // namespace

int main(int argc, char** argv) {
  const std::string dir = argc > 1 ? argv[1] : ".";
  auto window = PreviewWorld::OpenWindow("death effects");
  if (!window) return 1;
  PreviewWorld preview(*window, dir);
  preview.LoadField(game::redlight::PlainField());
  eng::World& world = preview.world;

  game::Character* player = nullptr;
  game::Character* bot = nullptr;
  for (game::Character* c : world.FindObjectsOfType<game::Character>()) {
    if (c->IsPlayer())
      player = c;
    else if (!bot)
      bot = c;
  }
  if (!player || !bot) return 2;

  // The player in the fox mask, seen from the front and a little to the side.
  player->SkinCharacter()->ChangeMask(3);
  world.Advance(0.1f, PreviewWorld::kStep);
  const Vec3 head = player->SkinCharacter()->MaskAnchor()->Position();
  const Vec3 facing = player->GetTransform()->Forward();
  bool ok = preview.Take({"masked_contestant.png", head + facing * 1.6f + Vec3(0.5f, 0.1f, 0), head, 40});

  // The splash on a bot's chest, as a shot from the doll would leave it.
  const Vec3 chest = bot->GetTransform()->Position() + Vec3(0, 1.0f, 0);
  eng::Object* fx = eng::Pool::Current()->Spawn(game::BloodSplashTemplate(), chest, eng::kIdentity);
  auto* blood = fx ? fx->GetComponent<game::BloodController>() : nullptr;
  if (!blood) return 2;
  blood->SplashBlood();
  blood->SprayBlood(bot->GetTransform()->Position());
  const game::preview::Shot near{"", chest + bot->GetTransform()->Forward() * 2.6f + Vec3(0.8f, 0.3f, 0),
                                 chest, 45};
  world.Advance(0.22f, PreviewWorld::kStep);
  game::preview::Shot first = near;
  first.file = "splash_first_spray.png";
  ok = preview.Take(first) && ok;
  // 0.9 s in: the third play has doubled the playback time and its spray has just come out.
  world.Advance(0.68f, PreviewWorld::kStep);
  game::preview::Shot later = near;
  later.file = "splash_after_skip.png";
  ok = preview.Take(later) && ok;
  return ok ? 0 : 3;
}
