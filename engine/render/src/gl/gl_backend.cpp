// The GL backend: frame targets (multisampled scene, resolved copy), the 2D pass, read-back and present.
//
// [SECTION] Targets and textures
// [SECTION] Frame
#include "gl_backend.h"

#include <algorithm>
#include <cmath>

#include "eng/core/log.h"
#include "eng/render/window.h"
#include "gl_shaders.h"

namespace eng::detail {

// Draws a frame into off-screen targets and brings it to the window or into an image. BeginFrame
// stores the frame area, sizes the targets and clears them; scene views and canvases then draw on
// top, and EndFrame resolves the samples and, when asked, blits the picture to the window.
// ReadPixels works from the resolved copy, so it needs an earlier EndFrame. The calls share area_,
// targetSize_ and the framebuffer left bound, which makes their order matter. Textures and meshes
// live in caches keyed by asset id until Release or the destructor drops them.
GLint GlFilterMin(TextureFilter f) {
  return f == TextureFilter::Point      ? GL_NEAREST
         : f == TextureFilter::Bilinear ? GL_LINEAR
                                        : GL_LINEAR_MIPMAP_LINEAR;
}
// Magnification has no mipmaps to choose from, so Trilinear falls back to GL_LINEAR here.
GLint GlFilterMag(TextureFilter f) {
  return f == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
}
GLint GlWrap(TextureWrap w) {
  return w == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
}

// [SECTION] Targets and textures

namespace {
/// A framebuffer of `size` with one RGBA8 colour renderbuffer, left bound as GL_FRAMEBUFFER.
void MakeColorTarget(IVec2 size, GLuint& fbo, GLuint& color) {
  glGenRenderbuffers(1, &color);
  glBindRenderbuffer(GL_RENDERBUFFER, color);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
  glGenFramebuffers(1, &fbo);
  // The caller relies on this binding: EnsureTargets attaches depth to it, and ReadPixels blits
  // into it.
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
}
}  // namespace

IVec2 GlBackend::DrawableSize() const {
  return window_.DrawableSize();
}

// The GL context must still be current here and until the GlProgram members are destroyed after
// this body. Handles may still be 0 when Init stopped early, hence the checks.
GlBackend::~GlBackend() {
  FreeTargets();
  FreeScene();
  for (auto& [id, tex] : textures2D_) glDeleteTextures(1, &tex.id);
  if (white_) glDeleteTextures(1, &white_);
  if (canvasVao_) glDeleteVertexArrays(1, &canvasVao_);
  if (canvasVbo_) glDeleteBuffers(1, &canvasVbo_);
  if (canvasIbo_) glDeleteBuffers(1, &canvasIbo_);
}

Status GlBackend::Init() {
  gles_ = window_.IsGles();
  // epoxy_gl_version packs the version as major * 10 + minor, so a 3.2 context gives 32, fails the
  // test and is reported as 3.2. GL ES contexts skip this check.
  if (!gles_ && epoxy_gl_version() < 33) {
    return Error{fmt::format("Renderer::CreateGl: GL 3.3 is needed, the context has {}.{}",
                             epoxy_gl_version() / 10, epoxy_gl_version() % 10)};
  }
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // Limited by the driver and by 8: a request for 16 on a driver that allows 4 gives 4, and a
  // negative request gives 0.
  samples_ = std::clamp(def_.msaaSamples, 0, std::min(8, static_cast<int>(maxSamples)));
  // One sample smooths nothing but would still cost a separate target and a resolve, so it counts
  // as off.
  if (samples_ == 1) samples_ = 0;

  if (Status s = canvasProgram_.Build(gles_, shaders::kCanvasVertex, shaders::kCanvasFragment); !s) return s;
  glGenVertexArrays(1, &canvasVao_);
  glGenBuffers(1, &canvasVbo_);
  glGenBuffers(1, &canvasIbo_);
  glBindVertexArray(canvasVao_);
  glBindBuffer(GL_ARRAY_BUFFER, canvasVbo_);
  // The element buffer binding is part of the vertex array's state, so it has to be made while
  // canvasVao_ is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, canvasIbo_);
  const GLsizei stride = sizeof(CanvasVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(CanvasVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(CanvasVertex, uv)));
  glEnableVertexAttribArray(2);
  // GL_TRUE normalises the bytes, so 255 reaches the shader as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<void*>(offsetof(CanvasVertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<void*>(offsetof(CanvasVertex, outlineColor)));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(CanvasVertex, text)));
  glBindVertexArray(0);

  // One white texel, which Texture2D returns for a null texture so that untextured batches can use
  // the same program.
  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // The default minifying filter expects mipmaps; with a single level the texture would be
  // incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  if (Status s = InitScene(); !s) return s;
  // Picks up an error raised by any of the calls above, since they don't report failure
  // themselves.
  if (const GLenum err = glGetError(); err != GL_NO_ERROR) {
    return Error{fmt::format("Renderer::CreateGl: GL error 0x{:x} while setting up", err)};
  }
  return {};
}

// Resetting targetSize_ together with the handles makes the next EnsureTargets call rebuild
// instead of returning early.
void GlBackend::FreeTargets() {
  if (sceneFbo_) glDeleteFramebuffers(1, &sceneFbo_);
  if (resolveFbo_) glDeleteFramebuffers(1, &resolveFbo_);
  if (sceneColor_) glDeleteRenderbuffers(1, &sceneColor_);
  if (sceneDepth_) glDeleteRenderbuffers(1, &sceneDepth_);
  if (resolveColor_) glDeleteRenderbuffers(1, &resolveColor_);
  sceneFbo_ = resolveFbo_ = sceneColor_ = sceneDepth_ = resolveColor_ = 0;
  targetSize_ = {0, 0};
}

// Rebuilds the targets when the picture size changes. With multisampling there are two
// framebuffers, the scene one and the resolved copy; without it the scene is drawn straight into
// resolveFbo_.
void GlBackend::EnsureTargets(IVec2 size) {
  if (size == targetSize_) return;
  FreeTargets();
  targetSize_ = size;
  MakeColorTarget(size, resolveFbo_, resolveColor_);

  glGenRenderbuffers(1, &sceneDepth_);
  glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
  // Colour and depth in one framebuffer must have the same sample count, so both are allocated
  // with samples_.
  if (samples_ > 0) {
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, size.x, size.y);
    glGenRenderbuffers(1, &sceneColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneColor_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, size.x, size.y);
    glGenFramebuffers(1, &sceneFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColor_);
  } else {
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
  }
  // Goes to whichever framebuffer was bound last: sceneFbo_ with multisampling, otherwise the
  // resolveFbo_ that MakeColorTarget left bound.
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    Log::Error("Renderer: frame target {} x {} is incomplete", size.x, size.y);
  }
}

// Returns the GL texture for an asset, uploading when it is new or its version has changed. A
// cache hit returns without binding anything, so the caller has to bind the result.
GLuint GlBackend::Texture2D(const Texture* texture) {
  if (!texture) return white_;
  // A missing entry is inserted with id 0, which marks it as fresh below.
  Tex2D& t = textures2D_[texture->Id()];
  if (t.id && t.version == texture->Version()) return t.id;
  const bool fresh = t.id == 0;
  if (fresh) glGenTextures(1, &t.id);
  glBindTexture(GL_TEXTURE_2D, t.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (fresh) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->Width(), texture->Height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, texture->Pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GlFilterMin(texture->Filter()));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GlFilterMag(texture->Filter()));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GlWrap(texture->Wrap()));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GlWrap(texture->Wrap()));
  } else {
    // Writes into the existing storage, so the texture must keep the size it had at its first
    // upload.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture->Width(), texture->Height(), GL_RGBA, GL_UNSIGNED_BYTE,
                    texture->Pixels().data());
  }
  // The smaller levels are derived from level 0 and would keep the old picture if they weren't
  // rebuilt after an upload.
  if (texture->Filter() == TextureFilter::Trilinear) glGenerateMipmap(GL_TEXTURE_2D);
  t.version = texture->Version();
  return t.id;
}

// Assets that were never uploaded have no entry and are skipped. Layers held in arrays_ are not
// touched here.
void GlBackend::Release(std::span<const ReleasedAsset> assets) {
  for (const ReleasedAsset& a : assets) {
    if (a.kind == AssetKind::Texture) {
      auto it = textures2D_.find(a.id);
      if (it == textures2D_.end()) continue;
      glDeleteTextures(1, &it->second.id);
      textures2D_.erase(it);
    } else {
      auto it = meshes_.find(a.id);
      if (it == meshes_.end()) continue;
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ibo);
      meshes_.erase(it);
    }
  }
}

// [SECTION] Frame

void GlBackend::BindSceneTarget() {
  // With samples_ at 0, sceneFbo_ is 0 too, and binding that would select the window instead of a
  // target.
  glBindFramebuffer(GL_FRAMEBUFFER, samples_ > 0 ? sceneFbo_ : resolveFbo_);
  glViewport(0, 0, targetSize_.x, targetSize_.y);
}

// The stored area is used again by EndFrame and ReadPixels, so it must stay that of the frame
// being drawn.
void GlBackend::BeginFrame(Color clear, const FrameArea& area) {
  area_ = area;
  EnsureTargets(area.size);
  BindSceneTarget();
  // glClear obeys the scissor rectangle and the depth mask, so both are reset first or parts of
  // the last frame could survive.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(clear.r, clear.g, clear.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Draws into the framebuffer that is already bound, as BeginFrame and DrawView leave it. Depth
// testing is off, so batches cover one another in list order.
void GlBackend::DrawCanvas(const Canvas2D& canvas) {
  if (canvas.Batches().empty()) return;
  glViewport(0, 0, targetSize_.x, targetSize_.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that an opaque target stays opaque: drawing alpha 0.5 over 1.0
  // gives 0.5 + 1.0 * 0.5 = 1.0, where GL_SRC_ALPHA would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  canvasProgram_.Use();
  glUniform2f(canvasProgram_.Uniform("u_viewport"), static_cast<float>(targetSize_.x),
              static_cast<float>(targetSize_.y));
  glUniform1i(canvasProgram_.Uniform("u_texture"), 0);
  glBindVertexArray(canvasVao_);
  glBindBuffer(GL_ARRAY_BUFFER, canvasVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(canvas.Vertices().size() * sizeof(CanvasVertex)),
               canvas.Vertices().data(), GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, canvasIbo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(canvas.Indices().size() * sizeof(uint32_t)),
               canvas.Indices().data(), GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  for (const CanvasBatch& b : canvas.Batches()) {
    if (b.indexCount == 0) continue;
    if (b.clip) {
      // The clip is widened to whole pixels: x = 10.4 with width 5.2 ends at 15.6 and becomes 10
      // to 16.
      const int x0 = static_cast<int>(std::floor(b.clip->x));
      const int y0 = static_cast<int>(std::floor(b.clip->y));
      const int x1 = static_cast<int>(std::ceil(b.clip->x + b.clip->width));
      const int y1 = static_cast<int>(std::ceil(b.clip->y + b.clip->height));
      glEnable(GL_SCISSOR_TEST);
      // Canvas y runs down and scissor y runs up, so a clip from 100 to 150 in a target 600 high
      // starts at 600 - 150 = 450. A negative size would be a GL error, hence the clamps to 0.
      glScissor(x0, targetSize_.y - y1, std::max(0, x1 - x0), std::max(0, y1 - y0));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glBindTexture(GL_TEXTURE_2D, Texture2D(b.texture.get()));
    // With an element buffer bound, the last argument is a byte offset: firstIndex 6 becomes 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(b.firstIndex) * sizeof(uint32_t)));
  }
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
}

void GlBackend::EndFrame(bool present) {
  // A multisampled source can't be scaled while it is resolved, so it is first copied at equal
  // size; BlitPicture does the stretching from that copy.
  if (samples_ > 0) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
    glBlitFramebuffer(0, 0, targetSize_.x, targetSize_.y, 0, 0, targetSize_.x, targetSize_.y,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  frameDrawn_ = true;
  // Without present the picture stays in resolveFbo_, where ReadPixels can still fetch it.
  if (present) {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    BlitPicture(DrawableSize());
    window_.Swap();
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  static bool errorLogged = false;
  // glGetError runs on every frame and so clears the recorded error, but only the first one is
  // logged. The flag is static and thus shared by all backends in the process.
  if (const GLenum err = glGetError(); err != GL_NO_ERROR && !errorLogged) {
    Log::Error("Renderer: GL error 0x{:x} during a frame", err);
    errorLogged = true;
  }
}

void GlBackend::BlitPicture(IVec2 window) {
  // The scissor test would cut off both the clear and the blit.
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, window.x, window.y);
  // Clears the whole window to black; the picture then covers all but the bars.
  if (!area_.FillsWindow()) {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  // GL rows run bottom-up: the shown rectangle's top edge is window.y - (y + height) from the bottom.
  const Rect& r = area_.shown;
  const int x0 = static_cast<int>(r.x);
  // With a window 601 high and a shown rectangle at y = 75 with height 450, the bottom edge is at
  // 601 - 525 = 76.
  const int y0 = window.y - static_cast<int>(r.y + r.height);
  // Equal sizes copy pixel for pixel; a picture of 400 x 225 shown at 800 x 450 is filtered
  // linearly.
  const bool stretched = targetSize_ != IVec2(static_cast<int>(r.width), static_cast<int>(r.height));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
  glBlitFramebuffer(0, 0, targetSize_.x, targetSize_.y, x0, y0, x0 + static_cast<int>(r.width),
                    y0 + static_cast<int>(r.height), GL_COLOR_BUFFER_BIT, stretched ? GL_LINEAR : GL_NEAREST);
}

// Fails before the first EndFrame. When the picture doesn't fill the window, the presenting blit
// is repeated into a temporary target of the window's size, so the image includes the bars.
Result<Image> GlBackend::ReadPixels() {
  if (!frameDrawn_) return Error{"Renderer::ReadPixels: no frame has been drawn yet"};
  Image image;
  // What the window shows: the picture itself, or the window's pixels with the bars and the stretch.
  const bool whole = area_.FillsWindow();
  const IVec2 size = whole ? targetSize_ : area_.window;
  image.width = size.x;
  image.height = size.y;
  image.rgba.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4);
  GLuint fbo = resolveFbo_, color = 0;
  if (!whole) {
    MakeColorTarget(size, fbo, color);
    BlitPicture(size);
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // In the other case fbo is resolveFbo_ itself, which must survive.
  if (!whole) {
    glDeleteFramebuffers(1, &fbo);
    glDeleteRenderbuffers(1, &color);
  }
  // GL rows run bottom-up; images run top-down. The window shows opaque pixels.
  const size_t row = static_cast<size_t>(image.width) * 4;
  std::vector<uint8_t> flipped(image.rgba.size());
  for (int y = 0; y < image.height; ++y) {
    // In an image of height 3, output row 0 comes from GL row 2.
    std::copy_n(&image.rgba[static_cast<size_t>(image.height - 1 - y) * row], row,
                &flipped[static_cast<size_t>(y) * row]);
  }
  for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
  image.rgba = std::move(flipped);
  return image;
}

Result<std::unique_ptr<Backend>> MakeGlBackend(Window& window, const RendererDef& def) {
  auto backend = std::make_unique<GlBackend>(window, def);
  // On failure the half-built backend is destroyed on return, and its destructor frees what had
  // been created.
  if (Status s = backend->Init(); !s) return Error{s.ErrorText()};
  return std::unique_ptr<Backend>(std::move(backend));
}

}  // namespace eng::detail
