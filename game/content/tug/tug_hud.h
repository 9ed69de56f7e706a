// The tug level's on-screen display: the clock, the force bar with its zone and marker, the rope meter,
// the hints, the extra-time and freeze offers, and the position screen.
#pragma once

#include "content/ui/level_hud.h"
#include "eng/core/object.h"

namespace eng {
class RectTransform;
}

namespace game {
class TugFreeze;
class UiChoosePosition;
class UiForceBar;
}  // namespace game

namespace game::tug {

/// What BuildTugHud made (all owned by the scene).
struct TugHud : hud::LevelHud {
  UiForceBar* forceBar = nullptr;
  /// The marker on the bar (a child of the bar's track).
  eng::RectTransform* marker = nullptr;
  /// The rope meter shown during the pull.
  eng::Object* ropeMeter = nullptr;
  /// "TAP TO PULL" before the pull, and the tapping hand that stays by the bar.
  eng::Object* tapHint = nullptr;
  eng::Object* tapHand = nullptr;
  TugFreeze* freeze = nullptr;
  UiChoosePosition* choosePosition = nullptr;
};

/// Bar geometry, in the bar's units (the reference is 1080 x 1920).
struct ForceBarLayout {
  float bound = 600.0f;
  float zoneWidth = 200.0f;
  /// The laid-out zone's left edge (where it stays at ratio 1).
  float zoneX = 230.0f;
  /// Right end of the zone's travel.
  float zoneTravelEnd = 400.0f;
};

/// Builds the display as a canvas of `scene`. `gameTime` fills the clock, `extraTime` labels its offer.
TugHud BuildTugHud(eng::Scene& scene, float gameTime, float extraTime, const ForceBarLayout& bar);

}  // namespace game::tug
