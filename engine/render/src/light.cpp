// Light and RenderEnvironment: validated settings and render system registration.
#include "eng/render/light.h"

#include <algorithm>

#include "eng/render/render_environment.h"
#include "eng/render/render_system.h"

namespace eng {

// Keeps light settings within usable limits as they are set, and ties lights and environments to
// the current render system: enabling registers the object, disabling unregisters it, and both do
// nothing when no system is current.
Light::Light() {
  SetCallbacks(0);
}
Light::Light(LightType type) : type_(type) {
  SetCallbacks(0);
}

void Light::OnEnable() {
  if (RenderSystem* rs = RenderSystem::Current()) rs->Register(this);
}

void Light::OnDisable() {
  if (RenderSystem* rs = RenderSystem::Current()) rs->Unregister(this);
}

void Light::SetIntensity(float intensity) {
  // max returns its first argument unless the second is greater, so -2 and NaN both become 0.
  intensity_ = std::max(0.0f, intensity);
}
void Light::SetRange(float range) {
  // Keeps the range above zero: a request of 0 is stored as 0.001.
  range_ = std::max(1e-3f, range);
}
void Light::SetSpotAngle(float degrees) {
  spotAngle_ = std::clamp(degrees, 1.0f, 179.0f);
}
void Light::SetShadowStrength(float s) {
  shadowStrength_ = std::clamp(s, 0.0f, 1.0f);
}

RenderEnvironment::RenderEnvironment() {
  SetCallbacks(0);
}
RenderEnvironment::RenderEnvironment(const EnvironmentSettings& settings) : settings_(settings) {
  SetCallbacks(0);
}

void RenderEnvironment::OnEnable() {
  if (RenderSystem* rs = RenderSystem::Current()) rs->Register(this);
}

void RenderEnvironment::OnDisable() {
  if (RenderSystem* rs = RenderSystem::Current()) rs->Unregister(this);
}

}  // namespace eng
