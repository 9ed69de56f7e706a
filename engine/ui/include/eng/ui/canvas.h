// Canvas: the root of a UI tree, scaled from a reference resolution to the screen.
#pragma once

#include <string>

#include "eng/core/component.h"
#include "eng/core/math.h"

namespace eng {

/// Put it on a root object together with a RectTransform; every UI element under it is laid out in
/// canvas units and drawn over the 3D scene. Show or hide parts with SetActive.
///
/// Scale factor: the screen/reference ratios of width and height blended in log space by
/// `MatchWidthOrHeight` (0 = follow width, 1 = follow height). A 540x960 window with the 1080x1920
/// reference gives 0.5 whatever the blend; wider or taller screens keep the canvas's aspect exact
/// on one axis and grow the other.
///
/// A canvas placed under another canvas is still laid out and drawn as a root of its own, over the
/// whole screen, in its sort order.
class Canvas final : public Component {
 public:
  Canvas();
  std::string TypeName() const override { return "Canvas"; }

  Vec2 ReferenceResolution() const { return referenceResolution_; }
  /// Both > 0.
  void SetReferenceResolution(Vec2 size);
  float MatchWidthOrHeight() const { return match_; }
  /// Clamped to 0..1.
  void SetMatchWidthOrHeight(float match);
  /// Canvases draw in ascending order; ties keep the order they were enabled in.
  int SortOrder() const { return sortOrder_; }
  void SetSortOrder(int order) { sortOrder_ = order; }

  /// Canvas units to screen pixels, for a screen of `screenSize` pixels.
  float ScaleFactorFor(Vec2 screenSize) const;
  /// As of the last layout.
  float ScaleFactor() const { return scaleFactor_; }
  /// Canvas size in canvas units, as of the last layout.
  Vec2 Size() const { return size_; }
  Vec2 ScreenSize() const { return screenSize_; }
  /// Window pixel (origin top-left) to canvas units (origin bottom-left, y up).
  Vec2 WindowToCanvas(Vec2 windowPixel) const;
  Vec2 CanvasToWindow(Vec2 canvasPoint) const;

  /// Recomputes the scale for `screenSize` pixels (the UI system calls this before each layout).
  void UpdateScale(Vec2 screenSize);
  /// Enable order, for sorting ties.
  uint64_t EnableSerial() const { return serial_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Vec2 referenceResolution_{1080.0f, 1920.0f};
  float match_ = 0.5f;
  int sortOrder_ = 0;
  float scaleFactor_ = 0.5f;
  Vec2 size_{1080.0f, 1920.0f};
  Vec2 screenSize_{540.0f, 960.0f};
  uint64_t serial_ = 0;
};

}  // namespace eng
