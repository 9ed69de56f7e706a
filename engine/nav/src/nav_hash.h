// NavHasher: FNV-1a 64 over raw bytes, the digest behind cache keys and file checksums.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace eng {

class NavHasher {
 public:
  void AddBytes(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
      value_ ^= p[i];
      value_ *= 1099511628211ull;
    }
  }
  template <typename T>
  void Add(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    AddBytes(&value, sizeof(T));
  }
  uint64_t Value() const { return value_; }

 private:
  uint64_t value_ = 14695981039346656037ull;
};

}  // namespace eng
