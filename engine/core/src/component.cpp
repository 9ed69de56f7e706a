// Component enable/disable and access to the owning object's transform.
#include "eng/core/component.h"

#include "eng/core/object.h"
#include "eng/core/world.h"

namespace eng {

Component::~Component() = default;

Transform* Component::GetTransform() const {
  return object_ ? object_->GetTransform() : nullptr;
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (object_ && World::Current()) World::Current()->RefreshComponent(this);
}

}  // namespace eng
