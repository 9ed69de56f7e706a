// TextureArrays: sorts the textures of 3D surfaces into layers of arrays that share a size and sampling,
// so instances with different textures of the same kind (skins, printed numbers) draw together.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "eng/render/texture.h"

namespace eng::detail {

struct TextureSlot {
  int bucket = -1;  ///< -1: no texture
  int layer = 0;
};

class TextureArrays {
 public:
  static constexpr int kMaxLayers = 256;  // the least GL ES 3.0 guarantees

  struct Bucket {
    int width = 0;
    int height = 0;
    TextureFilter filter = TextureFilter::Trilinear;
    TextureWrap wrap = TextureWrap::Repeat;
    int capacity = 0;                    ///< layers the GPU array should hold
    std::vector<const Texture*> layers;  ///< null = free layer
    std::vector<uint64_t> ids;
  };

  /// The slot of a live texture, assigned on first sight; notes an upload when it is new or changed.
  TextureSlot Resolve(const Texture& texture);
  /// Frees the layer of a texture that no longer exists.
  void Release(uint64_t textureId);

  const std::vector<Bucket>& Buckets() const { return buckets_; }
  /// Layers to upload this frame, as (bucket, layer); cleared by TakeUploads.
  std::vector<std::pair<int, int>> TakeUploads() { return std::exchange(uploads_, {}); }
  /// Number of textures in arrays (for tests).
  int TextureCount() const { return static_cast<int>(slots_.size()); }

 private:
  struct Entry {
    TextureSlot slot;
    uint32_t version = 0;
  };
  std::vector<Bucket> buckets_;
  std::unordered_map<uint64_t, Entry> slots_;
  /// The texture resolved last (id 0: none); the parts of one figure share a texture one after another.
  uint64_t lastId_ = 0;
  Entry last_;
  std::vector<std::pair<int, int>> uploads_;
};

}  // namespace eng::detail
