// UI system: lays out and draws every canvas each frame and runs the event system.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "eng/core/handle.h"
#include "eng/core/world.h"
#include "eng/render/canvas2d.h"
#include "eng/ui/event_system.h"
#include "eng/ui/layout_group.h"

namespace eng {

class Canvas;
class Graphic;
class RectTransform;

/// Phase::Input (after the input system): pointer events, then joysticks read the keys.
/// Phase::Render (before the renderer): layout of every active canvas in sort order, each tree
/// depth-first in sibling order, drawing as it goes, so later siblings draw over earlier ones and
/// children over their parents. The same pass records what the pointer can hit for next frame's
/// events.
///
/// Screen size: the renderer's picture size when a render system runs (its drawable size less any
/// letterbox bars, at its render scale), else the input system's window size, else 540x960; an
/// override wins over all. Pointer positions go from window points into those pixels through the
/// renderer's frame area, so a tap lands on what is drawn under it.
class UISystem final : public System {
 public:
  /// Order inside Phase::Render; the renderer draws the 2D batch later in that phase.
  static constexpr int kLayoutOrder = 500;

  /// Adds the UI system to the world. Call once per world.
  static UISystem& Install(World& world);
  /// The current world's UI system, or nullptr.
  static UISystem* Get();

  UISystem();
  ~UISystem() override;

  EventSystem& Events() { return events_; }
  const EventSystem& Events() const { return events_; }

  /// Pixels the canvases are laid out for.
  Vec2 ScreenSize() const;
  /// Forces the screen size (tests, tools); nullopt goes back to the renderer's size.
  void SetScreenSizeOverride(std::optional<Vec2> size) { screenOverride_ = size; }
  /// A pointer position from the input system in screen pixels.
  Vec2 InputToScreen(Vec2 inputPoint) const;
  /// The input position (window points) that lands on a screen pixel: the inverse of InputToScreen.
  Vec2 ScreenToInput(Vec2 screenPoint) const;

  /// Lays out and draws every canvas into `canvas` now (the frame loop does this with the
  /// renderer's 2D batch, or the system's own when there is no renderer).
  void LayoutAndDraw(Canvas2D& canvas, float unscaledDt);
  /// The batch used when no renderer runs (cleared at the start of each layout).
  Canvas2D& OwnCanvas() { return ownCanvas_; }
  /// Graphics drawn by the last layout.
  int DrawnGraphics() const { return drawn_; }
  /// Whether graphics are drawn (default true). Off, as in headless runs nobody watches, the canvases
  /// are still laid out and their hit areas found every frame; only the drawing is left out.
  void SetDrawing(bool drawing) { drawing_ = drawing; }

  /// What the pointer could hit after the last layout, bottom to top.
  struct HitTarget {
    Ref<Graphic> graphic;
    Mat3 windowToDraw{1.0f};
    Vec2 size{0.0f};
    std::optional<Rect> clip;
  };
  const std::vector<HitTarget>& HitTargets() const { return hits_; }

  void OnPhase(Phase phase) override;

 private:
  friend class Canvas;
  struct Walk;
  void Register(Canvas* canvas);
  void Unregister(Canvas* canvas);
  void LayoutCanvas(Canvas& canvas, Canvas2D& out, float dt);
  void Visit(Walk& walk, Object& object, RectTransform& rect);
  static void RefreshParts(Object& object, RectTransform& rect);
  static void RefreshChildren(Object& object, RectTransform& rect);

  EventSystem events_;
  std::vector<Canvas*> canvases_;
  std::vector<HitTarget> hits_;
  std::optional<Vec2> screenOverride_;
  Canvas2D ownCanvas_;
  std::vector<LayoutChild> layoutScratch_;
  int drawn_ = 0;
  bool drawing_ = true;
};

}  // namespace eng
