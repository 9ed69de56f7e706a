// Texture: RGBA8 pixels kept on the CPU; a GPU backend uploads them on first use (the null backend never
// does), so textures can be made, edited and read back headless.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "eng/core/color.h"
#include "eng/core/result.h"

namespace eng {

enum class TextureFilter {
  Point,      ///< nearest texel, no mipmaps (pixel art, lookup tables)
  Bilinear,   ///< smooth, no mipmaps (UI, glyph atlases)
  Trilinear,  ///< smooth with mipmaps (textures on 3D surfaces)
};

enum class TextureWrap { Clamp, Repeat };

/// Description of a texture. Width and height in texels, 1..Texture::kMaxSize.
struct TextureDef {
  int width = 0;
  int height = 0;
  TextureFilter filter = TextureFilter::Trilinear;
  TextureWrap wrap = TextureWrap::Repeat;
  std::string name;
};

/// A shared texture asset. Pixels are straight (not premultiplied) RGBA8, rows from the top of the image
/// down; texture coordinate v = 0 is the top row. Main thread only.
class Texture {
 public:
  static constexpr int kMaxSize = 4096;

  /// Makes a texture from `def.width * def.height * 4` bytes. Bad sizes or too few bytes log
  /// "Texture::Create: ..." and give a 2x2 magenta and black checker of the same name instead.
  static std::shared_ptr<Texture> Create(const TextureDef& def, std::span<const uint8_t> rgba);
  /// A texture of one colour, `size` x `size` texels (1..kMaxSize).
  static std::shared_ptr<Texture> CreateSolid(Color color, int size = 1, std::string name = "solid");
  /// Decodes PNG, JPEG, BMP or TGA bytes. `def` gives name, filter and wrap; its size is ignored.
  static Result<std::shared_ptr<Texture>> Decode(std::span<const uint8_t> bytes, TextureDef def = {});
  /// The shared 1x1 white texture.
  static const std::shared_ptr<Texture>& White();

  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::string& Name() const { return name_; }
  TextureFilter Filter() const { return filter_; }
  TextureWrap Wrap() const { return wrap_; }

  /// All pixels, `Width() * Height() * 4` bytes.
  std::span<const uint8_t> Pixels() const { return pixels_; }
  /// The texel at (x, y), x right and y down from the top-left; clamped to the edges.
  Color GetPixel(int x, int y) const;
  /// Replaces every pixel; the byte count must match the size (otherwise logs and keeps the old pixels).
  void SetPixels(std::span<const uint8_t> rgba);
  /// Writable pixels; call MarkChanged() when done so the backend uploads them again.
  std::span<uint8_t> MutablePixels() { return pixels_; }
  void MarkChanged() { ++version_; }

  /// Unique for the process (never reused); backends key their GPU copies on it.
  uint64_t Id() const { return id_; }
  /// Increases on every pixel change.
  uint32_t Version() const { return version_; }

 private:
  Texture(const TextureDef& def, std::vector<uint8_t> pixels);

  int width_;
  int height_;
  TextureFilter filter_;
  TextureWrap wrap_;
  std::string name_;
  std::vector<uint8_t> pixels_;
  uint64_t id_;
  uint32_t version_ = 1;
};

}  // namespace eng
