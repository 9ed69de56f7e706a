// PaperSlap: the paper-hit help that throws straight into the guard's face — free before this game has
// ended once, a rewarded video after that; once per guard.
#pragma once

#include <string>

#include "eng/core/component.h"
#include "eng/core/handle.h"

namespace eng {
class RectTransform;
}

namespace game {

/// On the help's button; child 0 is the video badge.
class PaperSlap : public eng::Behaviour {
 public:
  PaperSlap() { SetCallbacks(0); }
  std::string TypeName() const override { return "PaperSlap"; }

  bool NeedToWatchAds() const;
  void OnClick();
  /// The throw is made for the player, at the guard's face.
  void Slap();

 protected:
  void Awake() override;

 private:
  eng::Ref<eng::RectTransform> rect_;
};

}  // namespace game
