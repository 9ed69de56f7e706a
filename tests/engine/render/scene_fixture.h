// A world with a render system, a camera looking at the origin, and helpers to place meshes.
#pragma once

#include <memory>

#include "eng/core/object.h"
#include "eng/core/world.h"
#include "eng/render/camera.h"
#include "eng/render/light.h"
#include "eng/render/mesh_renderer.h"
#include "eng/render/primitives.h"
#include "eng/render/render_system.h"

namespace eng::testing {

/// Builds the same small scene into whatever world is current, so tests can compare backends.
struct SceneKit {
  Camera* camera = nullptr;

  void AddCamera(Vec3 position = {0, 6, -12}, Vec3 lookAt = {0, 0, 0}) {
    Object* o = CreateObject("Main Camera");
    o->SetTag("MainCamera");
    camera = o->AddComponent<Camera>();
    camera->SetClearMode(CameraClear::SolidColor);
    camera->SetBackgroundColor(Color(0.1f, 0.2f, 0.3f));
    o->GetTransform()->SetPosition(position);
    o->GetTransform()->LookAt(lookAt);
  }
  static Light* AddSun(Vec3 euler = {50, 20, 0}, bool shadows = false) {
    Object* o = CreateObject("Sun");
    Light* l = o->AddComponent<Light>(LightType::Directional);
    l->SetShadows(shadows);
    o->GetTransform()->SetEulerAngles(euler);
    return l;
  }
  static MeshRenderer* Add(const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material,
                           Vec3 at, Vec3 scale = {1, 1, 1}) {
    Object* o = CreateObject(mesh->Name());
    o->GetTransform()->SetPosition(at);
    o->GetTransform()->SetLocalScale(scale);
    return o->AddComponent<MeshRenderer>(mesh, material);
  }
  static std::shared_ptr<Material> Colored(Color c, bool lit = true) {
    auto m = Material::Create("colour");
    m->SetBaseColor(c);
    m->SetLit(lit);
    return m;
  }
};

}  // namespace eng::testing
