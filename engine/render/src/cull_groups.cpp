// CullGroups: runs of registered renderers under one root object.
#include "cull_groups.h"

#include "eng/core/object.h"
#include "eng/core/transform.h"
#include "eng/render/render_component.h"

namespace eng::detail {

// Splits the registered renderers into runs of neighbours under one root, and reuses the result
// until Invalidate is called or the hierarchy stamp changes; order is kept, so roots A, A, B, A
// give runs of 2, 1 and 1.
const std::vector<CullRun>& CullGroups::Runs(const std::vector<RenderComponent*>& renderers) {
  if (valid_ && hierarchyStamp_ == Transform::HierarchyStamp()) return runs_;
  runs_.clear();
  const Transform* last = nullptr;
  for (size_t i = 0; i < renderers.size(); ++i) {
    const Transform* root = renderers[i]->GetTransform()->Root();
    if (runs_.empty() || root != last) runs_.push_back({static_cast<uint32_t>(i), 0});
    ++runs_.back().count;
    last = root;
  }
  hierarchyStamp_ = Transform::HierarchyStamp();
  valid_ = true;
  return runs_;
}

}  // namespace eng::detail
