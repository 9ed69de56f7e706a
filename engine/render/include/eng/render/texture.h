// Texture: RGBA8 pixels kept on the CPU; a GPU backend uploads them on first use (the null backend never
// does), so textures can be made, edited and read back headless. Pixels may also be painted on demand:
// a painted texture knows its size up front and runs its paint function the first time anything reads
// its pixels, so procedural art costs nothing until it is drawn.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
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

/// Makes the whole image of a painted texture: `width * height * 4` bytes, straight RGBA8, rows from the top.
using TexturePaint = std::function<std::vector<uint8_t>()>;
/// Changes some pixels of a texture in place (the span holds all `width * height * 4` bytes).
using TextureEdit = std::function<void(std::span<uint8_t> rgba)>;

/// A shared texture asset. Pixels are straight (not premultiplied) RGBA8, rows from the top of the image
/// down; texture coordinate v = 0 is the top row. Main thread only, except Prepare().
///
/// Deferred work (the paint of CreatePainted, edits queued by EditLater) runs, in the order it was
/// queued, before any read of the pixels: Pixels, GetPixel, MutablePixels or Prepare. Size, name,
/// sampling and version never wait for it.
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
  /// A texture whose pixels `paint` makes when they are first read (a GPU backend reads them on the
  /// first draw; the null backend never does). `paint` must give exactly `def.width * def.height * 4`
  /// bytes (a debug build asserts; a release build pads or cuts) and may only touch what it owns or
  /// captured, so that Prepare() can run it on a worker thread. Bad sizes log as Create does and give
  /// the checker without calling `paint`.
  static std::shared_ptr<Texture> CreatePainted(const TextureDef& def, TexturePaint paint);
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

  /// All pixels, `Width() * Height() * 4` bytes; runs deferred work first.
  std::span<const uint8_t> Pixels() const {
    Prepare();
    return pixels_;
  }
  /// The texel at (x, y), x right and y down from the top-left; clamped to the edges.
  Color GetPixel(int x, int y) const;
  /// Replaces every pixel (deferred work still queued is dropped); the byte count must match the size
  /// (otherwise logs and keeps the old pixels).
  void SetPixels(std::span<const uint8_t> rgba);
  /// Writable pixels, after deferred work; call MarkChanged() when done so the backend uploads them again.
  std::span<uint8_t> MutablePixels() {
    Prepare();
    return pixels_;
  }
  void MarkChanged() { ++version_; }
  /// Queues `edit` to run on the pixels before they are next read and marks the texture changed, so a
  /// change nobody looks at (headless) costs nothing.
  void EditLater(TextureEdit edit);

  /// Runs deferred work now. Safe on a worker thread while the main thread uses the texture, as long
  /// as the queued functions touch nothing shared; a second caller waits for the first to finish.
  void Prepare() const {
    if (pending_.load(std::memory_order_acquire)) RunDeferred();
  }
  /// True while deferred work waits to run.
  bool HasDeferredWork() const { return pending_.load(std::memory_order_acquire); }

  /// Unique for the process (never reused); backends key their GPU copies on it.
  uint64_t Id() const { return id_; }
  /// Increases on every pixel change.
  uint32_t Version() const { return version_; }

 private:
  using Deferred = std::function<void(std::vector<uint8_t>& pixels)>;

  Texture(const TextureDef& def, std::vector<uint8_t> pixels);
  void Defer(Deferred work);
  void RunDeferred() const;

  int width_;
  int height_;
  TextureFilter filter_;
  TextureWrap wrap_;
  std::string name_;
  // Empty until deferred work has made the pixels of a painted texture.
  mutable std::vector<uint8_t> pixels_;
  uint64_t id_;
  uint32_t version_ = 1;
  mutable std::mutex deferredMutex_;
  mutable std::vector<Deferred> deferred_;
  mutable std::atomic<bool> pending_{false};
};

}  // namespace eng
