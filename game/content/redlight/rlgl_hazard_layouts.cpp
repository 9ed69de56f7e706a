// Red-light hazard layouts: the placement tables, the mine scatter and the field decorators.
#include "content/redlight/rlgl_hazard_layouts.h"

#include <algorithm>

#include "content/redlight/red_light_scenes.h"
#include "content/redlight/rlgl_offers.h"
#include "eng/core/random.h"
#include "eng/core/scene.h"
#include "eng/ui/rect_transform.h"
#include "modes/redlight/doll.h"
#include "modes/redlight/rlgl_manager.h"
#include "modes/redlight/rlgl_player.h"

namespace game::redlight {
namespace {

using eng::Vec2;
using eng::Vec3;

// Measured between mine centres, in units on the ground plane.
constexpr float kMineSpacing = 1.8f;
// Tries per grid cell. A cell that finds no free point in 40 draws stays empty, so a crowded zone
// gets fewer mines instead of looping forever.
constexpr int kMineTries = 40;

// Layout points are flat: their y is the distance up the field and becomes z here.
Vec3 Ground(const Vec2& p) {
  return {p.x, 0.0f, p.y};
}

// Mines in one zone: a jittered grid, every mine at least kMineSpacing from the others.
void ScatterMines(const HazardZone& zone, eng::Random& random, std::vector<Vec2>& out) {
  // Truncation keeps cells at least 2.6 wide where the zone allows it: a width of 10 gives 3
  // columns of about 3.33. The minimum of 1 stops a narrow zone from dividing by zero below.
  const int columns = std::max(1, static_cast<int>(zone.size.x / 2.6f));
  const int rows = std::max(1, static_cast<int>(zone.size.y / 2.6f));
  const Vec2 cell{zone.size.x / static_cast<float>(columns), zone.size.y / static_cast<float>(rows)};
  const Vec2 corner = zone.center - zone.size * 0.5f;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      for (int attempt = 0; attempt < kMineTries; ++attempt) {
        // The jitter keeps to the middle 70% of the cell, yet neighbours in 2.6 wide cells could
        // still come within 0.3 * 2.6 = 0.78 of each other, hence the distance test.
        const Vec2 p = corner + Vec2((static_cast<float>(c) + random.Range(0.15f, 0.85f)) * cell.x,
                                     (static_cast<float>(r) + random.Range(0.15f, 0.85f)) * cell.y);
        bool clear = true;
        // `out` also holds the mines of the zones done before, so the spacing holds across zones
        // that touch or overlap.
        for (const Vec2& q : out) clear = clear && glm::length(p - q) >= kMineSpacing;
        if (!clear) continue;
        out.push_back(p);
        break;
      }
    }
  }
}

// On every field: the power-up cards, the blow-up offer with the doll's rag doll, the shield.
void AddOffers(const FieldLayout& field) {
  RLGLManager* manager = field.manager;
  // Without a manager the field gets none of the offers, and the shield pass further down is
  // skipped too.
  if (!manager) return;
  if (eng::Object* panel = manager->powerUpPanel.Get()) BuildPowerUpOffers(*panel);
  Doll* doll = manager->doll.Get();
  if (doll) AddDollRagdoll(*doll->GetObject());
  // Needs both the button and the doll, and comes after the doll has been given its rag doll.
  if (eng::RectTransform* button = manager->dollExplosion.Get(); button && doll) {
    AddDollExplosionOffer(*button->GetObject(), *doll->GetObject());
  }
  if (field.scene) {
    for (const auto& root : field.scene->RootObjects()) {
      for (RLGLPlayer* player : root->GetComponentsInChildren<RLGLPlayer>(true)) {
        // Covers the players present when the decorator runs; one that already has a shield keeps
        // it.
        if (!player->shield) AddPlayerShield(*player);
      }
    }
  }
}

}  // namespace

HazardLayout ObstacleFieldHazards(const RedLightVariant& v) {
  using Spot = HazardLayout::Spot;
  // Spot is filled by position (at, yaw, size, speed). These helpers name the use, since the same
  // member means different things to different pieces: for a saw, size is half the rail.
  auto saw = [](Vec2 at, float half, float speed) { return Spot{at, 0.0f, half, speed}; };
  auto turned = [](Vec2 at, float yaw, float speed = 0.0f) { return Spot{at, yaw, 1.0f, speed}; };
  auto sized = [](Vec2 at, float size) { return Spot{at, 0.0f, size, 0.0f}; };
  auto spinning = [](Vec2 at, float degreesPerSecond) { return Spot{at, 0.0f, 1.0f, degreesPerSecond}; };
  HazardLayout h;
  // Rails run along x: the first saw, centred at x -9 with half length 5, travels between x -14
  // and -4.
  h.saws = {saw({-9, 11}, 5, 3.0f), saw({9, 31}, 5, 3.2f), saw({2, 52}, 6, 3.6f), saw({-8, 79}, 6, 3.4f)};
  h.spikePlates = {{{5, 8}}, {{-2, 30}}, {{13, 45}}, {{-13, 42}}, {{3, 67}}, {{14, 76}}};
  h.spinners = {spinning({-3, 18}, 110), spinning({12, 55}, -130), spinning({-10, 66}, 120)};
  // A belt is 6 long along its own z, so yaw 0 runs it up the field and 90 or -90 lays it across.
  h.conveyors = {turned({14, 18}, 0, 3.0f), turned({-15, 33}, 0, 3.0f), turned({0, 38}, 90, 2.5f),
                 turned({6, 80}, -90, 2.5f)};
  h.puddles = {sized({-14, 8}, 1.0f), sized({8, 44}, 1.2f), sized({-7, 59}, 1.0f), sized({13, 68}, 1.1f),
               sized({1, 83}, 0.9f)};
  // Crates are 1 unit wide. The first two stand 1.2 apart in z, which leaves a gap of about 0.13
  // even with the second turned by 8 degrees, so their bodies don't start out overlapping.
  h.crates = {turned({-16, 24}, 0),       turned({-16, 25.2f}, 8), turned({-14.8f, 24.5f}, -12),
              turned({16, 50}, 0),        turned({15, 51.1f}, 20), turned({4, 58}, 5),
              turned({5.1f, 58.4f}, -10), turned({-6, 83}, 0)};
  h.furniture = {{FurnitureKind::Table, turned({-16.3f, 47}, 90)},
                 {FurnitureKind::Chair, turned({-15.0f, 49}, 200)},
                 {FurnitureKind::Locker, turned({17.1f, 30}, -90)},
                 {FurnitureKind::Table, turned({16.2f, 73}, 90)}};
  // The volume is 7 deep, so it spans z from length + 2.5 to length + 9.5 and lies wholly beyond
  // the field's length.
  h.money = {{{0, 14, v.length + 6.0f}, {20, 3, 7}, 220}};
  return h;
}

HazardLayout MineFieldHazards(const RedLightVariant& v) {
  HazardLayout h;
  // The seed comes from the number of zones alone: 3 zones give 3 * 7919 + 17 = 23774. Moving a
  // zone keeps the seed, while adding one reshuffles the mines in all of them.
  eng::Random random(static_cast<uint64_t>(v.mineZones.size()) * 7919u + 17u);
  std::vector<Vec2> mines;
  // One list and one generator run through the zones in order, so a change to an early zone can
  // also shift the mines in later ones.
  for (const HazardZone& zone : v.mineZones) ScatterMines(zone, random, mines);
  for (const Vec2& p : mines) h.mines.push_back({p});
  for (const Vec2& p : v.knifeSpots) h.knives.push_back({p});
  return h;
}

void PlaceHazards(eng::Object& field, const HazardLayout& h) {
  for (const auto& s : h.saws) BuildSaw(field, Ground(s.at), s.size, s.speed);
  for (const auto& s : h.spikePlates) BuildSpikePlate(field, Ground(s.at));
  for (const auto& s : h.spinners) BuildSpinner(field, Ground(s.at), s.speed);
  for (const auto& s : h.conveyors) BuildConveyor(field, Ground(s.at), s.yaw, s.speed);
  for (const auto& s : h.puddles) BuildPuddle(field, Ground(s.at), s.size);
  for (const auto& s : h.crates) BuildCrate(field, Ground(s.at), s.yaw);
  for (const auto& f : h.furniture) BuildFurniture(field, f.kind, Ground(f.spot.at), f.spot.yaw);
  for (const auto& m : h.money) BuildMoneyRain(field, m.center, m.size, m.bundles);
  // Mines and knives are instances of templates, while the pieces above are put together in place
  // by their builders.
  for (const auto& s : h.mines) eng::Instantiate(MineTemplate(), Ground(s.at), eng::kIdentity, &field);
  for (const auto& s : h.knives)
    eng::Instantiate(KnifePickupTemplate(), Ground(s.at), eng::kIdentity, &field);
}

void RegisterRedLightHazards() {
  // Keeps a second call from adding the same decorators again.
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterHazardTemplates();
  AddFieldDecorator("", AddOffers);
  AddFieldDecorator("RedLight_Obstacles", [](const FieldLayout& field) {
    // The layout is worked out anew for each build from that field's own variant; a field lacking
    // a root or a variant is left as it is.
    if (field.root && field.variant) PlaceHazards(*field.root, ObstacleFieldHazards(*field.variant));
  });
  AddFieldDecorator("RedLight_Mines", [](const FieldLayout& field) {
    if (field.root && field.variant) PlaceHazards(*field.root, MineFieldHazards(*field.variant));
  });
}

}  // namespace game::redlight
