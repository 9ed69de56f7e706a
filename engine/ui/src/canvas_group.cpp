// Canvas group: alpha and interaction switches for a branch.
#include "eng/ui/canvas_group.h"

#include <algorithm>
#include <cmath>

#include "eng/core/object.h"

namespace eng {

// Limits a group's alpha to 0..1, with non-finite input becoming 1, and answers interaction
// queries by walking up the parents until an active group refuses or one that ignores its parents
// allows.
void CanvasGroup::SetAlpha(float a) {
  alpha_ = std::isfinite(a) ? std::clamp(a, 0.0f, 1.0f) : 1.0f;
}

bool CanvasGroup::AllowsInteraction(const Object* object) {
  for (const Object* o = object; o; o = o->Parent()) {
    const CanvasGroup* g = o->GetComponent<CanvasGroup>();
    if (!g || !g->IsActiveAndEnabled()) continue;
    if (!g->interactable_) return false;
    if (g->ignoreParents_) return true;
  }
  return true;
}

}  // namespace eng
