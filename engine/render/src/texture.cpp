// Texture: creation and validation, decoding, pixel access, deferred painting and the release notice for
// GPU copies.
#include "eng/render/texture.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>

#include "eng/core/assert.h"
#include "eng/core/log.h"
#include "gpu_assets.h"

namespace eng {
namespace {

// Makes RGBA textures, four bytes a pixel, and looks after their pixels in main memory.
// CreatePainted and EditLater do no pixel work themselves: they queue it under deferredMutex_ and
// set pending_, and RunDeferred later applies the queue to pixels_ in order. GetPixel calls
// Prepare before it reads. For a bad size or too little data, Create logs an error and returns a
// small placeholder, whereas Decode reports failure to the caller.
uint8_t ToByte(float v) {
  return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

std::vector<uint8_t> MissingPixels() {
  // Magenta and black squares: obviously wrong on screen, never mistaken for intended art.
  return {255, 0, 255, 255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 0, 255, 255};
}

}  // namespace

Texture::Texture(const TextureDef& def, std::vector<uint8_t> pixels)
    : width_(def.width),
      height_(def.height),
      filter_(def.filter),
      wrap_(def.wrap),
      name_(def.name),
      pixels_(std::move(pixels)),
      id_(detail::NextAssetId()) {}

// The notice carries the kind and id, not a pointer, because the object is already being
// destroyed.
Texture::~Texture() {
  detail::NotifyAssetReleased(detail::AssetKind::Texture, id_);
}

std::shared_ptr<Texture> Texture::Create(const TextureDef& def, std::span<const uint8_t> rgba) {
  const bool sizeOk = def.width >= 1 && def.height >= 1 && def.width <= kMaxSize && def.height <= kMaxSize;
  // The product is taken only for a size within limits. A 2 x 2 texture needs 2 * 2 * 4 = 16
  // bytes; fewer are refused, and extra ones are ignored by the copy below.
  const size_t needed = sizeOk ? static_cast<size_t>(def.width) * static_cast<size_t>(def.height) * 4 : 0;
  if (!sizeOk || rgba.size() < needed) {
    Log::Error("Texture::Create: bad size or pixel data ({} x {}, {} bytes) for '{}'", def.width, def.height,
               rgba.size(), def.name);
    TextureDef missing = def;
    missing.width = missing.height = 2;
    // Point filtering keeps the squares of the placeholder sharp. Its name and wrap mode stay
    // those asked for.
    missing.filter = TextureFilter::Point;
    return std::shared_ptr<Texture>(new Texture(missing, MissingPixels()));
  }
  return std::shared_ptr<Texture>(
      new Texture(def, std::vector<uint8_t>(rgba.begin(), rgba.begin() + needed)));
}

std::shared_ptr<Texture> Texture::CreatePainted(const TextureDef& def, TexturePaint paint) {
  const bool sizeOk = def.width >= 1 && def.height >= 1 && def.width <= kMaxSize && def.height <= kMaxSize;
  if (!sizeOk || !paint) {
    // An empty span can never satisfy Create, so both a bad size and a missing paint function end
    // in its logged placeholder.
    return Create(def, {});
  }
  auto texture = std::shared_ptr<Texture>(new Texture(def, {}));
  const size_t needed = static_cast<size_t>(def.width) * static_cast<size_t>(def.height) * 4;
  // Paint is not called here; it runs when the queue does. The byte count is captured so the work
  // does not need the texture itself.
  texture->Defer([paint = std::move(paint), needed](std::vector<uint8_t>& pixels) {
    pixels = paint();
    ENG_ASSERT(pixels.size() == needed,
               "Texture::CreatePainted: the paint function gave the wrong byte count");
    // If execution gets past the assert, a wrong count is cut or padded with zeros, so indexing by
    // width and height stays inside the buffer.
    pixels.resize(needed, 0);
  });
  return texture;
}

std::shared_ptr<Texture> Texture::CreateSolid(Color color, int size, std::string name) {
  size = std::clamp(size, 1, kMaxSize);
  const uint8_t px[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
  std::vector<uint8_t> pixels(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
  for (size_t i = 0; i < pixels.size(); i += 4) std::copy(px, px + 4, pixels.begin() + static_cast<long>(i));
  TextureDef def{size, size, TextureFilter::Bilinear, TextureWrap::Clamp, std::move(name)};
  return std::shared_ptr<Texture>(new Texture(def, std::move(pixels)));
}

Result<std::shared_ptr<Texture>> Texture::Decode(std::span<const uint8_t> bytes, TextureDef def) {
  // stb_image takes the length as an int, so larger input has to be refused before the cast.
  if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) {
    return Error{fmt::format("Texture::Decode: no image data for '{}'", def.name)};
  }
  int w = 0, h = 0, channels = 0;
  // The final 4 asks for RGBA whatever the image holds; channels only receives the image's own
  // count.
  stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
  if (!data) {
    return Error{fmt::format("Texture::Decode: cannot decode '{}' ({})", def.name, stbi_failure_reason())};
  }
  std::vector<uint8_t> pixels(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  // The pixels have been copied, so the decoder's buffer is freed before the size check and its
  // early return.
  stbi_image_free(data);
  if (w > kMaxSize || h > kMaxSize) {
    return Error{fmt::format("Texture::Decode: '{}' is too large ({} x {})", def.name, w, h)};
  }
  def.width = w;
  def.height = h;
  return std::shared_ptr<Texture>(new Texture(def, std::move(pixels)));
}

const std::shared_ptr<Texture>& Texture::White() {
  static const std::shared_ptr<Texture> white = CreateSolid(Color::White(), 1, "white");
  return white;
}

Color Texture::GetPixel(int x, int y) const {
  Prepare();
  // Coordinates outside the texture read the nearest edge pixel, whatever the wrap mode.
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  // Rows are stored one after another: at width 4, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 =
  // 36.
  const uint8_t* p =
      &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::SetPixels(std::span<const uint8_t> rgba) {
  const size_t needed = static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4;
  // Unlike Create, this needs the exact byte count; otherwise the old pixels stay.
  if (rgba.size() != needed) {
    Log::Error("Texture::SetPixels: {} bytes given, '{}' needs {}", rgba.size(), name_, needed);
    return;
  }
  {
    // The new pixels replace everything, so queued work is dropped. Left in place, it would run
    // later and paint over them.
    const std::lock_guard lock(deferredMutex_);
    deferred_.clear();
    pending_.store(false, std::memory_order_release);
  }
  pixels_.assign(rgba.begin(), rgba.end());
  MarkChanged();
}

void Texture::EditLater(TextureEdit edit) {
  if (!edit) return;
  const size_t needed = static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4;
  Defer([edit = std::move(edit), needed](std::vector<uint8_t>& pixels) {
    // An edit starts from a buffer of the full size, cleared to zero if the stored one has a
    // different length.
    if (pixels.size() != needed) pixels.assign(needed, 0);
    edit(pixels);
  });
  MarkChanged();
}

void Texture::Defer(Deferred work) {
  const std::lock_guard lock(deferredMutex_);
  deferred_.push_back(std::move(work));
  pending_.store(true, std::memory_order_release);
}

void Texture::RunDeferred() const {
  // The lock is held while the work runs, so queued work must not call EditLater or SetPixels on
  // the same texture, which take the same lock.
  const std::lock_guard lock(deferredMutex_);
  // A second caller that waited on the lock finds the work done.
  for (const Deferred& work : deferred_) work(pixels_);
  deferred_.clear();
  // Cleared last and with release order, so a thread that sees false through an acquire load also
  // sees the finished pixels.
  pending_.store(false, std::memory_order_release);
}

}  // namespace eng
