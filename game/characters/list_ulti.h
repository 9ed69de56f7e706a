// ListUlti: list helpers the games share.
#pragma once

#include <utility>
#include <vector>

#include "eng/core/random.h"

namespace game {

struct ListUlti {
  /// In-place shuffle: each position from first to last swaps with a uniformly drawn position of the
  /// whole list (the global random source, so a seed gives the same order).
  template <typename T>
  static void Shuffle(std::vector<T>& list) {
    eng::Random& random = eng::Random::Global();
    const int n = static_cast<int>(list.size());
    for (int i = 0; i < n; ++i)
      std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(random.Range(0, n))]);
  }
};

}  // namespace game
