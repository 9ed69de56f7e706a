// Image pixel access and PNG output through stb_image_write.
#include "eng/render/image.h"

#include <fmt/format.h>
#include <stb_image_write.h>

namespace eng {

Color Image::At(int x, int y) const {
  // Coordinates outside the image read as Color::Clear() instead of touching rgba; inside it, rgba
  // must hold four bytes per pixel in unpadded rows.
  if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
  const uint8_t* p =
      &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

Status WritePng(const std::string& path, const Image& image) {
  const size_t needed = static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4;
  // A negative side makes needed meaningless after the cast, so the sign tests come first and
  // decide alone.
  if (image.width <= 0 || image.height <= 0 || image.rgba.size() < needed) {
    return Error{fmt::format("WritePng: empty image for '{}'", path)};
  }
  if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
    return Error{fmt::format("WritePng: cannot write '{}'", path)};
  }
  return {};
}

}  // namespace eng
