// The crowd-field scene: generation, the check against the committed table, and construction.
#include "crowd_field.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "eng/core/object.h"
#include "eng/core/transform.h"
#include "eng/physics/box_collider.h"
#include "eng/physics/character_controller.h"
#include "eng/physics/layer_mask.h"

namespace crowd_field {

// Draws the crowd scene from a fixed seed, compares it with a CSV table, and turns it into
// colliders and controllers. The order of draws is part of the layout: x then z for each obstacle,
// then one speed per contestant, so an extra or reordered draw shifts every later value away from
// the table. Build does not run the check itself; a caller that wants it calls CheckAgainstCsv
// first.
Layout Generate() {
  Layout layout;
  Lcg lcg(20240601u);
  for (int i = 0; i < kObstacles; ++i) {
    // x stays within 28 of the centre and z within 20 to 190, so a 2-unit box lies wholly on the
    // 60 by 200 ground.
    const double x = -28.0 + 56.0 * lcg.Next();
    const double z = 20.0 + 170.0 * lcg.Next();
    layout.obstacles.push_back({static_cast<float>(x), 1.0f, static_cast<float>(z)});
  }
  for (int i = 0; i < kMaxContestants; ++i) {
    layout.speeds.push_back(static_cast<float>(5.0 + 3.0 * lcg.Next()));
    // The grid uses no draws. Contestant 0 stands at x -14.25, z 2; 19 at x 14.25; 20 starts the
    // next row at x -14.25, z 3.5; the last row is at z 15.5, short of the obstacles.
    layout.contestants.push_back(
        {-14.25f + 1.5f * static_cast<float>(i % 20), 0.95f, 2.0f + 1.5f * static_cast<float>(i / 20)});
  }
  return layout;
}

std::string CheckAgainstCsv(const Layout& layout, const std::string& csvPath) {
  std::ifstream in(csvPath);
  if (!in) return "cannot open " + csvPath;
  std::string line;
  std::getline(in, line);  // header
  int obstacles = 0;
  int contestants = 0;
  constexpr double kTol = 2e-6;
  while (std::getline(in, line)) {
    std::stringstream row(line);
    std::string kind, index, x, y, z, speed;
    std::getline(row, kind, ',');
    std::getline(row, index, ',');
    std::getline(row, x, ',');
    std::getline(row, y, ',');
    std::getline(row, z, ',');
    std::getline(row, speed, ',');
    // Each row needs a numeric index, x, y and z, since std::stoi and std::stof throw otherwise.
    // The speed is parsed for contestants only, so obstacle rows may leave it empty.
    const int i = std::stoi(index);
    const eng::Vec3 want{std::stof(x), std::stof(y), std::stof(z)};
    const bool isObstacle = kind == "obstacle";
    const auto& list = isObstacle ? layout.obstacles : layout.contestants;
    if (i < 0 || i >= static_cast<int>(list.size())) return fmt::format("{} {} out of range", kind, i);
    const eng::Vec3 got = list[static_cast<size_t>(i)];
    // The x and z tolerance grows with the value because floats are coarser there: near 190
    // neighbouring floats are about 1.5e-5 apart, more than kTol alone. y is about 1, so kTol is
    // enough.
    if (std::abs(got.x - want.x) > kTol + 1e-6 * std::abs(want.x) || std::abs(got.y - want.y) > kTol ||
        std::abs(got.z - want.z) > kTol + 1e-6 * std::abs(want.z)) {
      return fmt::format("{} {}: generated ({}, {}, {}), table ({}, {}, {})", kind, i, got.x, got.y, got.z,
                         want.x, want.y, want.z);
    }
    if (isObstacle) {
      ++obstacles;
    } else {
      ++contestants;
      const float s = std::stof(speed);
      if (std::abs(layout.speeds[static_cast<size_t>(i)] - s) > 2e-6f) {
        return fmt::format("contestant {} speed: generated {}, table {}", i,
                           layout.speeds[static_cast<size_t>(i)], s);
      }
    }
  }
  // Each row read has matched by now; the totals catch a table that is cut short.
  if (obstacles != kObstacles || contestants != kMaxContestants) {
    return fmt::format("table has {} obstacles and {} contestants", obstacles, contestants);
  }
  return {};
}

std::vector<eng::CharacterController*> Build(const Layout& layout, int count) {
  eng::Object* ground = eng::CreateObject("ground");
  // Half the 1-unit thickness below zero puts the walking surface at y 0; the ground covers x -30
  // to 30 and z 0 to 200.
  ground->GetTransform()->SetPosition({0.0f, -0.5f, 100.0f});
  ground->AddComponent<eng::BoxCollider>()->SetSize({60.0f, 1.0f, 200.0f});
  for (size_t i = 0; i < layout.obstacles.size(); ++i) {
    eng::Object* box = eng::CreateObject(fmt::format("obstacle{}", i));
    box->SetLayer(crowd_field::kObstacleLayer);
    box->GetTransform()->SetPosition(layout.obstacles[i]);
    box->AddComponent<eng::BoxCollider>()->SetSize({2.0f, 2.0f, 2.0f});
  }
  std::vector<eng::CharacterController*> controllers;
  for (int i = 0; i < count; ++i) {
    eng::Object* o = eng::CreateObject(fmt::format("contestant{}", i));
    o->SetLayer(crowd_field::kContestantLayer);
    // Unchecked index: count may not exceed the layout's contestants.
    const eng::Vec3 c = layout.contestants[static_cast<size_t>(i)];
    // The object sits at ground level and the layout's centre height moves into the controller's
    // centre offset. With 0.95 and height 1.8 the capsule spans y 0.05 to 1.85.
    o->GetTransform()->SetPosition({c.x, 0.0f, c.z});
    auto* cc = o->AddComponent<eng::CharacterController>();
    cc->SetRadius(0.4f);
    cc->SetHeight(1.8f);
    cc->SetCenter({0.0f, c.y, 0.0f});
    controllers.push_back(cc);
  }
  return controllers;
}

}  // namespace crowd_field
