// Level scene basics: lights, the stand-alone camera, tints and static solids.
#include "content/level_stage.h"

#include "characters/camera_controller.h"
#include "content/art/palette.h"
#include "eng/audio/audio_listener.h"
#include "eng/core/object.h"
#include "eng/core/scene.h"
#include "eng/core/world.h"
#include "eng/physics/box_collider.h"
#include "eng/render/camera.h"
#include "eng/render/light.h"
#include "eng/render/material_property_block.h"
#include "eng/render/mesh_renderer.h"
#include "eng/render/render_environment.h"

namespace game {

// Supplies the shared base of a level scene: sun, environment, fallback camera and small object
// builders. The sun and the camera are made only when the world has none at the time of the call,
// so a scene that brings its own must be loaded first. A null result here tells BuildLevelLights
// to leave the existing sun as it is, while the environment is added either way. Without a current
// world there is nothing to search, and a sun is made.
eng::Light* SunUnlessOne(eng::Scene& scene) {
  if (eng::World* world = eng::World::Current()) {
    for (eng::Light* l : world->FindObjectsOfType<eng::Light>()) {
      if (l->Type() == eng::LightType::Directional) return nullptr;
    }
  }
  auto* light = scene.CreateObject("Sun")->AddComponent<eng::Light>(eng::LightType::Directional);
  light->SetShadows(true);
  return light;
}

void BuildLevelLights(eng::Scene& scene, float shadowDistance) {
  // Only a sun made just now is tuned; one from another scene keeps its colour, strength and
  // angle.
  if (eng::Light* light = SunUnlessOne(scene)) {
    light->SetIntensity(0.9f);
    light->SetColor(eng::Color::FromHex(0xFFF4E0));
    light->GetTransform()->SetEulerAngles({50, -35, 0});
  }
  eng::EnvironmentSettings env;
  env.ambientSky = eng::Color(0.58f, 0.62f, 0.72f);
  env.ambientGround = eng::Color(0.48f, 0.42f, 0.36f);
  env.skyTop = art::palette::kSkyTop;
  env.skyHorizon = art::palette::kSkyHorizon;
  env.shadowDistance = shadowDistance;
  scene.CreateObject("Environment")->AddComponent<eng::RenderEnvironment>(env);
}

void BuildCameraIfMissing(eng::Scene& scene) {
  // Any main camera counts, whichever scene it came from.
  if (eng::Camera::Main()) return;
  eng::Object* cam = scene.CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  auto* camera = cam->AddComponent<eng::Camera>();
  camera->SetFieldOfView(60.0f);
  camera->SetClipPlanes(0.3f, 400.0f);
  auto* rig = cam->AddComponent<CameraController>();
  rig->camera = camera;
  // The listener rides on the player (the controller carries it): on a child, not on the camera.
  rig->audioListener = eng::CreateObject("Listener", cam)->AddComponent<eng::AudioListener>();
}

// The pose is relative to the parent and follows it when it moves, unlike PlacedObject, which
// works in world space.
eng::Transform* LocalPose(eng::Object* parent, const std::string& name, const eng::Vec3& position,
                          const eng::Vec3& euler) {
  eng::Object* o = eng::CreateObject(name, parent);
  o->GetTransform()->SetLocalPosition(position);
  o->GetTransform()->SetLocalEulerAngles(euler);
  return o->GetTransform();
}

eng::Object* PlacedObject(eng::Scene& scene, const std::string& name, const eng::Vec3& position,
                          const eng::Vec3& euler) {
  eng::Object* o = scene.CreateObject(name);
  o->GetTransform()->SetPosition(position);
  o->GetTransform()->SetEulerAngles(euler);
  return o;
}

void TintRenderer(eng::MeshRenderer* renderer, const eng::Color& color) {
  if (!renderer) return;
  eng::MaterialPropertyBlock block;
  // The current block is read first because setting one replaces the whole block; starting from an
  // empty block would drop the renderer's other overrides.
  renderer->GetPropertyBlock(block);
  block.SetColor("_BaseColor", color);
  renderer->SetPropertyBlock(block);
}

eng::Object* StaticSolid(eng::Object* parent, const std::string& name, const eng::Vec3& center,
                         const eng::Vec3& size, int layer) {
  eng::Object* o = eng::CreateObject(name, parent);
  o->SetLayer(layer);
  o->SetStatic(true);
  // Set in world space after parenting, so the centre holds wherever the parent stands.
  o->GetTransform()->SetPosition(center);
  o->AddComponent<eng::BoxCollider>()->SetSize(size);
  return o;
}

}  // namespace game
