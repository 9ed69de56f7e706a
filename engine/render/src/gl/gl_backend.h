// GlBackend: the GL 3.3 core / GL ES 3.0 drawing backend (frame targets, 2D pass, scene and shadow passes).
#pragma once

#include <epoxy/gl.h>

#include <unordered_map>
#include <vector>

#include "../backend.h"
#include "eng/render/texture.h"
#include "gl_program.h"

namespace eng::detail {

// Declares the GL backend and the state its two source files share: one handles targets, canvases
// and presenting, the other the 3D scene. Init must succeed before any drawing; a frame then runs
// from BeginFrame through views and canvases to EndFrame. GL objects are owned as raw handles,
// with 0 meaning not created.
GLint GlFilterMin(TextureFilter f);
GLint GlFilterMag(TextureFilter f);
GLint GlWrap(TextureWrap w);

class GlBackend final : public Backend {
 public:
  GlBackend(Window& window, const RendererDef& def) : window_(window), def_(def) {}
  ~GlBackend() override;

  // Needs the window's GL context to be current, and runs once, right after construction.
  Status Init();
  bool IsHeadless() const override { return false; }
  IVec2 DrawableSize() const override;
  void BeginFrame(Color clear, const FrameArea& area) override;
  void DrawView(const ViewPacket& view, TextureArrays& arrays) override;
  void DrawCanvas(const Canvas2D& canvas) override;
  void EndFrame(bool present) override;
  Result<Image> ReadPixels() override;
  void Release(std::span<const ReleasedAsset> assets) override;

 private:
  struct Tex2D {
    GLuint id = 0;
    // Asset version last uploaded; a mismatch triggers a new upload.
    uint32_t version = 0;
  };
  struct GlMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    uint32_t version = 0;
  };
  struct GlArray {
    GLuint id = 0;
    // Layers allocated on the GPU, which may exceed those filled.
    int capacity = 0;
  };

  // Frame targets and 2D (gl_backend.cpp).
  void EnsureTargets(IVec2 size);
  void FreeTargets();
  GLuint Texture2D(const Texture* texture);
  void BindSceneTarget();
  /// Copies the picture into the bound draw framebuffer of `window` pixels: bars, then the picture
  /// stretched onto the area's shown rectangle.
  void BlitPicture(IVec2 window);

  // Scene (gl_scene.cpp).
  Status InitScene();
  void FreeScene();
  GlMesh& MeshFor(const Mesh& mesh);
  void SyncArrays(TextureArrays& arrays);
  void EnsureShadowMap();
  void DrawShadows(const ViewPacket& view);
  void DrawSky(const ViewPacket& view);
  void DrawBatches(const ViewPacket& view, const std::vector<DrawBatch>& batches, bool seeThrough);
  // Writes to the bound vertex array, so bind the mesh's first.
  void PointInstances(uint32_t firstInstance);
  void DrawInstanced(const DrawBatch& batch);

  // Held by reference, so the window must outlive the backend.
  Window& window_;
  RendererDef def_;
  bool gles_ = false;
  // 0 means no multisampling; otherwise 2 to 8.
  int samples_ = 0;

  FrameArea area_;
  IVec2 targetSize_{0, 0};
  // With samples_ at 0 the first two stay 0 and the depth buffer belongs to resolveFbo_.
  GLuint sceneFbo_ = 0, sceneColor_ = 0, sceneDepth_ = 0;  // multisampled when samples_ > 0
  GLuint resolveFbo_ = 0, resolveColor_ = 0;
  bool frameDrawn_ = false;

  GlProgram canvasProgram_;
  GLuint canvasVao_ = 0, canvasVbo_ = 0, canvasIbo_ = 0;
  std::unordered_map<uint64_t, Tex2D> textures2D_;
  GLuint white_ = 0;

  GlProgram sceneProgram_, shadowProgram_, skyProgram_;
  GLuint instanceVbo_ = 0;
  // Has no attributes; the sky draw needs some vertex array bound.
  GLuint emptyVao_ = 0;
  GLuint whiteArray_ = 0;
  std::unordered_map<uint64_t, GlMesh> meshes_;
  // Indexed like the buckets of TextureArrays.
  std::vector<GlArray> arrays_;
  GLuint shadowFbo_ = 0, shadowMap_ = 0;
  int shadowSize_ = 0;
};

}  // namespace eng::detail
