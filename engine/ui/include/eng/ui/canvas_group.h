// Canvas group: fades, disables or makes click-through a whole branch of the UI at once.
#pragma once

#include <string>

#include "eng/core/component.h"

namespace eng {

class Object;

class CanvasGroup final : public Component {
 public:
  CanvasGroup() { SetCallbacks(0); }
  std::string TypeName() const override { return "CanvasGroup"; }

  float Alpha() const { return alpha_; }
  /// 0..1 (clamped); multiplies the alpha of everything below.
  void SetAlpha(float a);
  /// False makes every selectable below non-interactable.
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  /// False lets the pointer pass through everything below.
  bool BlocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
  /// Ignore the groups above (their alpha and switches stop here).
  bool IgnoreParentGroups() const { return ignoreParents_; }
  void SetIgnoreParentGroups(bool on) { ignoreParents_ = on; }

  /// Whether the enabled groups on `object` and above allow interaction.
  static bool AllowsInteraction(const Object* object);

 private:
  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParents_ = false;
};

}  // namespace eng
