// UICanvas: base of every menu screen — show, hide, bring to front, one-shot open and close callbacks.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "eng/core/component.h"
#include "eng/core/handle.h"

namespace eng {
class RectTransform;
}

namespace game {

/// One scene object per screen, shown and hidden, never recreated (unless `isDestroyWhenClosed`).
/// Screens start hidden; the object of a hidden screen is inactive when `isDisableWhenClosed`.
class UICanvas : public eng::Behaviour {
 public:
  UICanvas() { SetCallbacks(0); }
  std::string TypeName() const override { return "UICanvas"; }

  /// On hide, destroy the screen object (only when `isDisableWhenClosed` is false).
  bool isDestroyWhenClosed = false;
  /// On hide, deactivate the screen object.
  bool isDisableWhenClosed = true;
  /// On show, and on a repeated show, move the screen in front of its siblings.
  bool isAutoSetSortingLayer = true;

  bool IsShow() const { return isShow; }
  /// The screen's layout rectangle (null when its object has none).
  eng::RectTransform* Rect();

  /// Showing an already shown screen only brings it to the front (with `isAutoSetSortingLayer`);
  /// hiding a hidden one does nothing. Otherwise showing brings it to the front, activates it and
  /// pops and runs one open callback; hiding pops and runs one close callback, then deactivates
  /// (or destroys) the object. `isHideMain` is for subclasses; the base ignores it.
  virtual void Show(bool isShown, bool isHideMain);
  /// `Show(false, true)`; screens override it and call the base.
  virtual void OnBackPressed();
  /// Pushes a callback run once, at the next real show.
  void SetActionOpen(std::function<void()> action);
  /// Pushes a callback run once, at the next real hide.
  void SetActionClose(std::function<void()> action);

 protected:
  bool isShow = false;

 private:
  eng::Ref<eng::RectTransform> rect_;
  std::vector<std::function<void()>> actionOpen_;
  std::vector<std::function<void()>> actionClose_;
};

}  // namespace game
