// Frame area: where the game's picture sits in the window, and how many pixels it is drawn with.
//
// A game made for one shape (a portrait phone screen) keeps that shape in any window: the picture is the
// largest rectangle of that aspect centred in the window, with bars on the two other sides. It may be drawn
// with fewer pixels than it covers (a render scale) and stretched when shown. Cameras, the UI and screen
// points all live in the picture's own pixels; window pixels go through WindowToFrame first.
#pragma once

#include "eng/core/math.h"
#include "eng/render/rect.h"

namespace eng {

struct FrameArea {
  IVec2 window{1, 1};  ///< drawable pixels of the window
  Rect shown;          ///< where the picture is shown, window pixels from the top-left
  IVec2 size{1, 1};    ///< pixels the picture is drawn with (at least 1 x 1)

  /// The whole window, drawn at its own size.
  bool FillsWindow() const {
    return size == window && shown == Rect(0, 0, static_cast<float>(window.x), static_cast<float>(window.y));
  }
  /// A window pixel in picture pixels (outside `shown` it lands outside 0..size).
  Vec2 WindowToFrame(Vec2 windowPixel) const;
  Vec2 FrameToWindow(Vec2 framePixel) const;
};

/// The area for a `window` of drawable pixels: `aspect` is the picture's width / height (0 or less fills
/// the window), `scale` the fraction of the shown pixels it is drawn with (clamped to 0.25..1).
FrameArea ComputeFrameArea(IVec2 window, float aspect, float scale = 1.0f);

}  // namespace eng
