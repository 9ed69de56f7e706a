// The coffin room: walls, coffins, lights, the dancing guards and the room's camera.
#include "content/coffin_room.h"

#include <string>

#include "content/art/art_materials.h"
#include "content/art/palette.h"
#include "content/art/props.h"
#include "content/soldier_figures.h"
#include "eng/render/camera.h"
#include "eng/render/light.h"
#include "eng/render/material_property_block.h"
#include "eng/render/mesh_builder.h"
#include "eng/render/mesh_renderer.h"

namespace game {
namespace {

using eng::Color;
using eng::Vec3;

// Assembles the room as one object tree that can be switched on and off as a whole.
// BuildCoffinRoom places the root in the world, and the helpers then add the shell, coffins, lamps
// and guards in the room's local space, where the origin is the middle of the floor and +Z points
// to the back wall. The camera stands at the -Z end, where no wall is built, and looks in.
// Box-shaped parts get their meshes from Slab, which keeps one per name for later calls.
constexpr Vec3 kRoomSize{12.0f, 6.0f, 14.0f};
const Color kWall = Color::FromHex(0x2B2438);
const Color kWallTrim = Color::FromHex(0x3B3050);

// The name alone is the key: a second call with a known name returns the first mesh and ignores
// the size and colour it was given. Every size or colour therefore needs a name of its own.
const std::shared_ptr<eng::Mesh>& Slab(const char* name, const Vec3& size, const Color& color) {
  // The returned reference points into this vector and lasts only until a later call adds a mesh,
  // so copy the pointer to keep it.
  static std::vector<std::pair<std::string, std::shared_ptr<eng::Mesh>>> made;
  for (auto& [n, mesh] : made) {
    if (n == name) return mesh;
  }
  eng::MeshBuilder b;
  b.SetColor(color);
  b.AddBox({0, 0, 0}, size);
  made.emplace_back(name, b.Build(name));
  return made.back().second;
}

void Shell(eng::Object& room) {
  const Vec3 half = kRoomSize * 0.5f;
  eng::Object* floor = eng::CreateObject("Floor", &room);
  auto* tiles = floor->AddComponent<eng::MeshRenderer>(art::MakeGroundMesh({kRoomSize.x, kRoomSize.z}, 2.0f),
                                                       art::FloorMaterial());
  // The tint goes on this renderer alone; the floor material itself stays unchanged for its other
  // users.
  eng::MaterialPropertyBlock dim;
  dim.SetColor("_BaseColor", Color(0.42f, 0.38f, 0.48f, 1.0f));
  tiles->SetPropertyBlock(dim);
  art::AddProp(room, "BackWall", Slab("coffin room back wall", {kRoomSize.x, kRoomSize.y, 0.3f}, kWall),
               {0, half.y, half.z});
  // Both walls use one mesh, since the second pass finds it by name.
  for (float side : {-1.0f, 1.0f}) {
    art::AddProp(room, "SideWall", Slab("coffin room side wall", {0.3f, kRoomSize.y, kRoomSize.z}, kWall),
                 {side * half.x, half.y, 0});
  }
  art::AddProp(room, "Ceiling", Slab("coffin room ceiling", {kRoomSize.x, 0.3f, kRoomSize.z}, kWallTrim),
               {0, kRoomSize.y, 0});
  // At 0.35 deep and centred on z 6.95, the skirting starts at 6.775, while the wall's face is at
  // 6.85; it stands out by 0.075 instead of sharing the wall's plane.
  art::AddProp(room, "Skirting", Slab("coffin room skirting", {kRoomSize.x, 0.4f, 0.35f}, kWallTrim),
               {0, 0.2f, half.z - 0.05f});
}

void Coffins(eng::Object& room) {
  // The loser's coffin on a low stand, lying across the view.
  art::AddProp(room, "Stand", Slab("coffin stand", {2.6f, 0.35f, 1.1f}, art::palette::kMetalDark),
               {0, 0.175f, 0.8f});
  // The height of 0.35 is the top of the stand, which is 0.35 tall and centred at 0.175. Change
  // them together.
  eng::MeshRenderer* coffin = art::AddProp(room, "Coffin", art::CoffinMesh(), {0, 0.35f, 0.8f});
  coffin->GetTransform()->SetLocalEulerAngles({0, 90, 0});
  coffin->GetTransform()->SetLocalScale(Vec3(1.15f));
  // More of them stood up against the back wall.
  for (int i = 0; i < 4; ++i) {
    // Gives x = -3.6, -4.6, 3.6 and 4.6: two on either side, with the middle left open behind the
    // guards.
    const float x = (i < 2 ? -1.0f : 1.0f) * (3.6f + 1.0f * static_cast<float>(i % 2));
    eng::MeshRenderer* standing = art::AddProp(room, "Stacked", art::CoffinMesh(), {x, 1.05f, 6.45f});
    // A tilt of 82 degrees rather than 90 leaves them leaning instead of bolt upright.
    standing->GetTransform()->SetLocalEulerAngles({-82, 180, 0});
  }
}

void Lights(eng::Object& room) {
  struct Lamp {
    Vec3 at;
    Color color;
    float intensity;
  };
  for (const Lamp& l : {Lamp{{0, 4.2f, 0.5f}, Color::FromHex(0xFFD9A8), 2.6f},
                        Lamp{{-3.5f, 3.8f, 3.0f}, Color::FromHex(0xFF5FA2), 1.8f},
                        Lamp{{3.5f, 3.8f, 3.0f}, Color::FromHex(0xFF5FA2), 1.8f}}) {
    eng::Object* o = eng::CreateObject("Lamp", &room);
    o->GetTransform()->SetLocalPosition(l.at);
    auto* light = o->AddComponent<eng::Light>(eng::LightType::Point);
    light->SetColor(l.color);
    light->SetIntensity(l.intensity);
    light->SetRange(9.0f);
  }
}

void Guards(eng::Object& room) {
  // The list must follow kCoffinRoomGuards. With a smaller constant it no longer compiles; with a
  // larger one the extra guards silently get the rank whose value is zero.
  const art::GuardRank ranks[kCoffinRoomGuards] = {art::GuardRank::Circle, art::GuardRank::Triangle,
                                                   art::GuardRank::Square, art::GuardRank::Triangle};
  for (int i = 0; i < kCoffinRoomGuards; ++i) {
    eng::Object* guard = eng::CreateObject("Guard" + std::to_string(i + 1), &room);
    // Places the guards at -2.1, -0.7, 0.7 and 2.1. The row is centred for four only, so another
    // count needs another starting point.
    const float x = -2.1f + 1.4f * static_cast<float>(i);
    guard->GetTransform()->SetLocalPosition({x, 0, 3.0f + (i % 2 == 0 ? 0.0f : 0.45f)});
    // Half a turn faces the camera's end, and the offset by x turns the outer guards 12.6 degrees
    // and the inner ones 4.2, mirrored left and right.
    guard->GetTransform()->SetLocalEulerAngles({0, 180.0f - x * 6.0f, 0});
    // The remainder keeps the dance number in range when there are more guards than dances.
    BuildDancingGuard(*guard, ranks[i], i % kCoffinDanceCount);
  }
}

}  // namespace

eng::Object* BuildCoffinRoom(eng::Object& parent) {
  eng::Object* room = eng::CreateObject("CoffinRoom", &parent);
  room->GetTransform()->SetPosition(kCoffinRoomPosition);
  Shell(*room);
  Coffins(*room);
  Lights(*room);
  Guards(*room);
  eng::Object* eye = eng::CreateObject("CoffinCamera", room);
  eye->GetTransform()->SetLocalPosition({0, 3.0f, -6.6f});
  // LookAt is given a world position, unlike the local one set just above, so the room's own
  // position has to be added.
  eye->GetTransform()->LookAt(kCoffinRoomPosition + Vec3(0, 1.3f, 2.0f));
  auto* camera = eye->AddComponent<eng::Camera>();
  camera->SetFieldOfView(52.0f);
  camera->SetClipPlanes(0.2f, 40.0f);
  camera->SetClearMode(eng::CameraClear::SolidColor);
  camera->SetBackgroundColor(Color::FromHex(0x120E1A));
  // Done last, once everything is in place. Being children, the camera, lamps and guards go off
  // with the room.
  room->SetActive(false);
  return room;
}

}  // namespace game
