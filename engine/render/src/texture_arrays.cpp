// TextureArrays: bucket lookup by size and sampling, layer reuse and upload bookkeeping.
#include "texture_arrays.h"

#include <algorithm>

namespace eng::detail {

// Gives each texture a bucket and a layer, where a bucket gathers textures of equal size, filter
// and wrap. Resolve tries the last texture, then the slot map, and only then assigns a layer; a
// new texture or version queues an upload. Release frees the layer but keeps the bucket, so bucket
// indices held in other slots stay valid. Layers hold plain pointers, so Release must follow a
// texture's end before its layer is read again.
TextureSlot TextureArrays::Resolve(const Texture& texture) {
  if (texture.Id() == lastId_ && texture.Version() == last_.version) return last_.slot;
  auto it = slots_.find(texture.Id());
  if (it != slots_.end()) {
    if (it->second.version != texture.Version()) {
      // Storing the version now keeps the same change from being queued again on the next call.
      it->second.version = texture.Version();
      uploads_.push_back({it->second.slot.bucket, it->second.slot.layer});
    }
    lastId_ = texture.Id();
    last_ = it->second;
    return it->second.slot;
  }
  // Find a bucket of the same kind with a free layer, else one with room to grow, else a new one.
  int chosen = -1;
  int layer = -1;
  for (size_t b = 0; b < buckets_.size() && chosen < 0; ++b) {
    Bucket& k = buckets_[b];
    if (k.width != texture.Width() || k.height != texture.Height() || k.filter != texture.Filter() ||
        k.wrap != texture.Wrap()) {
      continue;
    }
    auto free = std::find(k.layers.begin(), k.layers.end(), nullptr);
    if (free != k.layers.end()) {
      chosen = static_cast<int>(b);
      layer = static_cast<int>(free - k.layers.begin());
    } else if (static_cast<int>(k.layers.size()) < kMaxLayers) {
      // layer stays -1 here, which tells the code below to append one.
      chosen = static_cast<int>(b);
    }
  }
  if (chosen < 0) {
    Bucket k;
    k.width = texture.Width();
    k.height = texture.Height();
    k.filter = texture.Filter();
    k.wrap = texture.Wrap();
    buckets_.push_back(std::move(k));
    chosen = static_cast<int>(buckets_.size()) - 1;
  }
  Bucket& k = buckets_[static_cast<size_t>(chosen)];
  if (layer < 0) {
    layer = static_cast<int>(k.layers.size());
    k.layers.push_back(nullptr);
    k.ids.push_back(0);
    if (k.capacity < static_cast<int>(k.layers.size())) {
      // Capacity starts at 4 and doubles up to kMaxLayers, so the fifth layer raises it to 8 and
      // the next three need no growth.
      k.capacity = std::min(kMaxLayers, std::max(4, k.capacity * 2));
    }
  }
  k.layers[static_cast<size_t>(layer)] = &texture;
  k.ids[static_cast<size_t>(layer)] = texture.Id();
  const TextureSlot slot{chosen, layer};
  slots_[texture.Id()] = {slot, texture.Version()};
  lastId_ = texture.Id();
  last_ = {slot, texture.Version()};
  uploads_.push_back({chosen, layer});
  return slot;
}

void TextureArrays::Release(uint64_t textureId) {
  auto it = slots_.find(textureId);
  if (it == slots_.end()) return;
  // Otherwise the shortcut in Resolve could still hand out the freed slot.
  if (textureId == lastId_) lastId_ = 0;
  const TextureSlot slot = it->second.slot;
  slots_.erase(it);
  Bucket& k = buckets_[static_cast<size_t>(slot.bucket)];
  k.layers[static_cast<size_t>(slot.layer)] = nullptr;
  k.ids[static_cast<size_t>(slot.layer)] = 0;
  // A waiting upload for this layer would now find a null texture.
  std::erase_if(uploads_, [&](const std::pair<int, int>& u) {
    return u.first == slot.bucket && u.second == slot.layer;
  });
}

}  // namespace eng::detail
