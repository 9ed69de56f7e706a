// Frame area: the letterboxed, optionally scaled-down picture inside the window.
#include "eng/render/frame_area.h"

#include <algorithm>
#include <cmath>

namespace eng {

FrameArea ComputeFrameArea(IVec2 window, float aspect, float scale) {
  FrameArea a;
  a.window = glm::max(window, IVec2(1));
  const Vec2 w(a.window);
  Vec2 shown = w;
  if (std::isfinite(aspect) && aspect > 0.0f) {
    // Whole pixels, so the bars on either side differ by one pixel at most.
    shown = w.x / w.y > aspect ? Vec2(std::round(w.y * aspect), w.y) : Vec2(w.x, std::round(w.x / aspect));
    shown = glm::clamp(shown, Vec2(1.0f), w);
  }
  a.shown = {std::floor((w.x - shown.x) * 0.5f), std::floor((w.y - shown.y) * 0.5f), shown.x, shown.y};
  const float s = std::isfinite(scale) ? std::clamp(scale, 0.25f, 1.0f) : 1.0f;
  a.size = glm::max(IVec2(glm::round(shown * s)), IVec2(1));
  return a;
}

Vec2 FrameArea::WindowToFrame(Vec2 windowPixel) const {
  return (windowPixel - shown.Min()) * (Vec2(size) / shown.Size());
}

Vec2 FrameArea::FrameToWindow(Vec2 framePixel) const {
  return shown.Min() + framePixel * (shown.Size() / Vec2(size));
}

}  // namespace eng
