// Asset ids and the released-asset list shared between assets and GPU backends.
#include "gpu_assets.h"

#include <utility>

namespace eng::detail {
namespace {
uint64_t gLastId = 0;
int gListeners = 0;
std::vector<ReleasedAsset> gReleased;
}  // namespace

uint64_t NextAssetId() {
  return ++gLastId;
}

void NotifyAssetReleased(AssetKind kind, uint64_t id) {
  if (gListeners > 0) gReleased.push_back({kind, id});
}

void ListenForAssetReleases(bool listen) {
  gListeners += listen ? 1 : -1;
  if (gListeners <= 0) {
    gListeners = 0;
    gReleased.clear();
  }
}

std::vector<ReleasedAsset> TakeReleasedAssets() {
  return std::exchange(gReleased, {});
}

}  // namespace eng::detail
