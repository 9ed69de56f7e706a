// Object switches the levels share: show or hide an object, one of its children or its parent, and put
// a whole subtree on a physics layer. Each does nothing for a missing object or child.
#pragma once

#include "eng/core/component.h"
#include "eng/core/object.h"
#include "eng/core/transform.h"

namespace game {

inline void SetShown(eng::Object* object, bool shown) {
  if (object) object->SetActive(shown);
}

inline void SetShown(eng::Component* component, bool shown) {
  if (component) component->GetObject()->SetActive(shown);
}

/// The child at `index` under the component's object.
inline void SetChildActive(eng::Component* component, int index, bool active) {
  if (!component || component->GetTransform()->ChildCount() <= index) return;
  component->GetTransform()->GetChild(index)->GetObject()->SetActive(active);
}

/// The component's parent object, or its own object at the root.
inline void SetParentActive(eng::Component* component, bool active) {
  if (!component) return;
  eng::Transform* parent = component->GetTransform()->Parent();
  (parent ? parent->GetObject() : component->GetObject())->SetActive(active);
}

/// Puts `object` and everything below it on `layer`.
inline void SetLayerRecursive(eng::Object& object, int layer) {
  object.SetLayer(layer);
  for (const auto& child : object.Children()) SetLayerRecursive(*child, layer);
}

}  // namespace game
