// CandyLid: the tin box a candy lies in — its lid swings open, or the whole box slides away when
// another one was chosen.
#pragma once

#include <string>

#include "eng/core/component.h"
#include "eng/core/handle.h"
#include "eng/core/math.h"

namespace eng {
class Transform;
}

namespace game {

/// On the root of a tin box; the box makes itself a scene root on creation, so the moves are its own.
class CandyLid : public eng::Behaviour {
 public:
  CandyLid() { SetCallbacks(0); }
  std::string TypeName() const override { return "CandyLid"; }

  /// Swings `lid` open.
  void Open();
  /// Slides the whole box away by `moveOutOffset`.
  void MoveOut();
  bool IsOpen() const { return isOpen_; }

  // [SECTION] Authored
  /// The hinged lid (its local x axis is the hinge).
  eng::Ref<eng::Transform> lid;
  /// The lid's local angles when open, degrees.
  eng::Vec3 openAngles{115.0f, 180.0f, 0.0f};
  float openSeconds = 0.6f;
  /// World offset the box slides by when moved out, and how long it takes, seconds.
  eng::Vec3 moveOutOffset{0.0f, -0.2f, 1.6f};
  float moveOutSeconds = 0.6f;

 protected:
  void Awake() override;

 private:
  bool isOpen_ = false;
};

}  // namespace game
