// The null backend: accepts every frame and draws nothing, so headless runs share the renderer's code.
#include "backend.h"

namespace eng::detail {
namespace {

class NullBackend final : public Backend {
 public:
  explicit NullBackend(IVec2 size) : size_(size) {}
  bool IsHeadless() const override { return true; }
  IVec2 DrawableSize() const override { return size_; }
  void SetHeadlessSize(IVec2 size) override { size_ = glm::max(size, IVec2(1)); }
  void BeginFrame(Color, const FrameArea&) override {}
  void DrawView(const ViewPacket&, TextureArrays& arrays) override { arrays.TakeUploads(); }
  void DrawCanvas(const Canvas2D&) override {}
  void EndFrame(bool) override {}
  Result<Image> ReadPixels() override {
    return Error{"Renderer::ReadPixels: the null renderer has no pixels"};
  }

 private:
  IVec2 size_;
};

}  // namespace

std::unique_ptr<Backend> MakeNullBackend(IVec2 size) {
  return std::make_unique<NullBackend>(glm::max(size, IVec2(1)));
}

}  // namespace eng::detail
