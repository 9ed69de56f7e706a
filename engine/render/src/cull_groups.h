// Cull groups: the registered renderers that come one after another and hang under the same root object
// (the parts of one character, the pieces of one prop). A group's box is tested against the view and the
// shadow volume once; only a group that lies across a plane has its renderers tested one by one.
#pragma once

#include <cstdint>
#include <vector>

namespace eng {
class RenderComponent;
}

namespace eng::detail {

struct CullRun {
  uint32_t first = 0;  ///< index of the first renderer in the registry
  uint32_t count = 0;
};

class CullGroups {
 public:
  /// A renderer came or went: the runs are found again before the next use.
  void Invalidate() { valid_ = false; }
  /// The runs of `renderers` (in order, covering all of them), found again when the registry or any
  /// object's parent changed since the last call.
  const std::vector<CullRun>& Runs(const std::vector<RenderComponent*>& renderers);

 private:
  std::vector<CullRun> runs_;
  uint64_t hierarchyStamp_ = 0;
  bool valid_ = false;
};

}  // namespace eng::detail
