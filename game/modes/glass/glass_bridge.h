// GlassBridge: the rows of glass panels between the start and the finish platform — building them, the
// glowing hint of the safe path, and breaking panels.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "eng/core/component.h"
#include "eng/core/handle.h"
#include "eng/core/math.h"
#include "eng/core/templates.h"
#include "eng/routine/routine.h"

namespace eng {
class BoxCollider;
class MeshRenderer;
class Object;
class Transform;
}  // namespace eng

namespace game {

class Glass;
class WeakenedGlass;

/// Rows run along +Z from the bridge root; the last one ends `verticalGapLength` before the finish
/// platform whatever their number. Each row holds one tempered and one weakened panel, left (-X) and
/// right (+X) of the axis by `horizontalGapLength`, the side drawn per row.
class GlassBridge : public eng::Behaviour {
 public:
  GlassBridge() { SetCallbacks(0); }
  std::string TypeName() const override { return "GlassBridge"; }

  /// Seconds between two panels of the collapse.
  static constexpr float kBlowUpInterval = 0.1f;

  // [SECTION] Authored
  float glassGlowDuration = 0.2f;
  float glassGlowStayDuration = 0.35f;
  float glassGlowStaySynchronousDuration = 1.2f;
  float horizontalGapLength = 5.0f;
  float verticalGapLength = 4.0f;
  const eng::Template* glassPrefab = nullptr;
  const eng::Template* weakenedGlassPrefab = nullptr;
  /// Depth (Z) of a row: the weakened panel's collision box.
  float glassDepth = 2.4f;
  /// The deck, stretched along its local Z; its mesh is one unit long.
  eng::Ref<eng::MeshRenderer> bridge;
  eng::Ref<eng::Transform> finishPlatform;
  eng::Ref<eng::Transform> startPosition;
  eng::Ref<eng::Transform> endPosition;
  eng::Ref<eng::BoxCollider> endCollider;
  eng::Ref<eng::MeshRenderer> endPlatform;

  // [SECTION] Properties
  int GlassCount() const { return glassCount_; }
  eng::Transform* StartPosition() const { return startPosition.Get(); }
  eng::Transform* EndPosition() const { return endPosition.Get(); }
  bool IsGlowing() const { return isGlowing_; }
  /// 1 when row `index` has its tempered panel on the left, 0 on the right.
  int NormalGlassSide(int index) const;
  float BridgeScalePerOneUnit() const { return bridgeScalePerOneUnit_; }

  // [SECTION] Building
  /// Rebuilds the bridge with `glassCount` rows (>= 0).
  void Generate(int glassCount);
  /// D x rows + gap x (rows + 1).
  float GetBridgeLength(int glassCount) const;
  eng::Vec3 GetBridgeScale(float bridgeLength) const;
  void CleanUp();
  void GenerateBridge(int glassCount);
  void GenerateGlass(int glassCount);

  // [SECTION] Looking up
  /// The panel of row `index` on that side; null past the last row (or before the first).
  Glass* GetGlass(int index, bool isLeft) const;
  Glass* NormalGlass(int index) const;
  WeakenedGlass* Weakened(int index) const;
  /// A random spot on the finish platform.
  eng::Vec3 GetRandomEndPosition() const;

  // [SECTION] Hint and breaking
  /// Lights the tempered panels from row `startIndex` one by one, then all together.
  void Glow(int startIndex);
  eng::Routine GlowRoutine(int startIndex);
  /// Time-out: every panel becomes a weakened one and all shatter from the near end, one every
  /// 0.1 s. Returns how many will shatter.
  int BlowUpAllGlasses(std::function<void()> onAllBlownUp = {});
  /// Shatters a random half (rounded up) of the intact weakened panels from row `startIndex` - 1 on.
  int BlowUpRandomWeakenedGlassFromIndex(int startIndex);
  /// Seconds the hint from row `startIndex` lasts.
  float GlowSeconds(int startIndex) const;

 protected:
  void Awake() override;

 private:
  eng::Routine BlowUpRoutine(std::vector<eng::Ref<WeakenedGlass>> panels, std::function<void()> done);

  int glassCount_ = 0;
  float bridgeScalePerOneUnit_ = 1.0f;
  std::vector<eng::Ref<Glass>> normalGlasses_;
  std::vector<eng::Ref<WeakenedGlass>> weakenedGlasses_;
  std::vector<int> normalGlassSides_;
  bool isGlowing_ = false;
  eng::RoutineHandle glowRoutine_;
};

}  // namespace game
