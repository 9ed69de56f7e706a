// Canvas: reference-resolution scaling and registration with the UI system.
#include "eng/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "eng/core/log.h"
#include "eng/ui/ui_system.h"

namespace eng {
namespace {
// Converts between window pixels and canvas units with one scale factor. UpdateScale derives it
// from the screen size, and both point conversions use the values it stored last, flipping y
// because window y runs down and canvas y up. While enabled, a canvas is registered with the UI
// system.
uint64_t gSerial = 0;
}

Canvas::Canvas() {
  SetCallbacks(0);
}

void Canvas::SetReferenceResolution(Vec2 size) {
  if (!(size.x > 0.0f && size.y > 0.0f)) {
    Log::Warning("Canvas::SetReferenceResolution: size must be positive ({}x{}); keeping {}x{}", size.x,
                 size.y, referenceResolution_.x, referenceResolution_.y);
    return;
  }
  referenceResolution_ = size;
}

void Canvas::SetMatchWidthOrHeight(float match) {
  match_ = std::isfinite(match) ? std::clamp(match, 0.0f, 1.0f) : 0.5f;
}

float Canvas::ScaleFactorFor(Vec2 screenSize) const {
  if (!(screenSize.x > 0.0f && screenSize.y > 0.0f)) return 1.0f;
  const float logWidth = std::log2(screenSize.x / referenceResolution_.x);
  const float logHeight = std::log2(screenSize.y / referenceResolution_.y);
  // Blending logarithms makes opposite ratios cancel: twice the reference width and half its
  // height at match 0.5 give 1 and -1, so the scale is 1.
  return std::exp2(logWidth + (logHeight - logWidth) * match_);
}

void Canvas::UpdateScale(Vec2 screenSize) {
  screenSize_ = screenSize;
  scaleFactor_ = ScaleFactorFor(screenSize);
  size_ = screenSize / scaleFactor_;
}

Vec2 Canvas::WindowToCanvas(Vec2 windowPixel) const {
  return {windowPixel.x / scaleFactor_, (screenSize_.y - windowPixel.y) / scaleFactor_};
}

Vec2 Canvas::CanvasToWindow(Vec2 canvasPoint) const {
  return {canvasPoint.x * scaleFactor_, screenSize_.y - canvasPoint.y * scaleFactor_};
}

void Canvas::OnEnable() {
  // Taken anew on each enable, so a re-enabled canvas gets a higher serial than those enabled
  // earlier.
  serial_ = ++gSerial;
  if (UISystem* ui = UISystem::Get()) ui->Register(this);
}

void Canvas::OnDisable() {
  if (UISystem* ui = UISystem::Get()) ui->Unregister(this);
}

}  // namespace eng
