// Single-producer, single-consumer queue of stereo frames: the game thread writes, the device
// thread reads, neither ever waits.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

class SampleRing {
 public:
  static constexpr int kChannels = 2;

  /// Capacity is rounded up to a power of two frames.
  explicit SampleRing(size_t capacityFrames) {
    size_t cap = 1;
    while (cap < capacityFrames) cap <<= 1;
    mask_ = cap - 1;
    data_.assign(cap * kChannels, 0.0f);
  }
  size_t CapacityFrames() const { return mask_ + 1; }

  /// Producer: copies up to `frames` frames in; returns how many fitted.
  size_t Write(const float* src, size_t frames) {
    const uint64_t w = write_.load(std::memory_order_relaxed);
    const uint64_t r = read_.load(std::memory_order_acquire);
    const size_t n = std::min<size_t>(frames, CapacityFrames() - static_cast<size_t>(w - r));
    for (size_t i = 0; i < n; ++i) {
      const size_t at = static_cast<size_t>((w + i) & mask_) * kChannels;
      data_[at] = src[i * kChannels];
      data_[at + 1] = src[i * kChannels + 1];
    }
    write_.store(w + n, std::memory_order_release);
    return n;
  }

  /// Consumer: frames ready to read.
  size_t Available() const {
    return static_cast<size_t>(write_.load(std::memory_order_acquire) -
                               read_.load(std::memory_order_relaxed));
  }

  /// Consumer: copies up to `frames` frames out; returns how many were there.
  size_t Read(float* dst, size_t frames) {
    const uint64_t r = read_.load(std::memory_order_relaxed);
    const size_t n = std::min(frames, Available());
    for (size_t i = 0; i < n; ++i) {
      const size_t at = static_cast<size_t>((r + i) & mask_) * kChannels;
      dst[i * kChannels] = data_[at];
      dst[i * kChannels + 1] = data_[at + 1];
    }
    read_.store(r + n, std::memory_order_release);
    return n;
  }

  /// Consumer: throws away up to `frames` frames.
  size_t Skip(size_t frames) {
    const uint64_t r = read_.load(std::memory_order_relaxed);
    const size_t n = std::min(frames, Available());
    read_.store(r + n, std::memory_order_release);
    return n;
  }

 private:
  std::vector<float> data_;
  size_t mask_ = 0;
  std::atomic<uint64_t> write_{0};
  std::atomic<uint64_t> read_{0};
};

}  // namespace eng
