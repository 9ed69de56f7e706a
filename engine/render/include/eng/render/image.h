// Image: a block of RGBA8 pixels read back from the screen or made in memory, and PNG writing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "eng/core/color.h"
#include "eng/core/result.h"

namespace eng {

/// Straight-alpha RGBA8 pixels, rows from the top down.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  /// The pixel at (x, y) from the top-left; transparent black outside the image.
  Color At(int x, int y) const;
};

/// Writes the image as a PNG file. Fails (with the reason) on an empty image or an unwritable path.
Status WritePng(const std::string& path, const Image& image);

}  // namespace eng
