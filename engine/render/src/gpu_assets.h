// Process-wide ids of GPU-backed assets and the list of assets freed since a backend last looked.
#pragma once

#include <cstdint>
#include <vector>

namespace eng::detail {

enum class AssetKind : uint8_t { Texture, Mesh };

struct ReleasedAsset {
  AssetKind kind;
  uint64_t id;
};

/// A fresh asset id (never 0, never reused).
uint64_t NextAssetId();
/// Records that an asset is gone, so a live GPU backend frees its copy. Dropped while no backend listens.
void NotifyAssetReleased(AssetKind kind, uint64_t id);
/// A GPU backend starts (true) or stops (false) listening for releases.
void ListenForAssetReleases(bool listen);
/// Hands over everything released since the last call.
std::vector<ReleasedAsset> TakeReleasedAssets();

}  // namespace eng::detail
