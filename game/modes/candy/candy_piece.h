// CandyPiece: one small piece of a candy slab — intact and held in place, or cracked loose, grey and
// falling.
#pragma once

#include <memory>
#include <string>

#include "eng/core/component.h"
#include "eng/core/event.h"
#include "eng/core/handle.h"
#include "eng/core/math.h"
#include "eng/routine/routine.h"
#include "eng/tween/tween.h"

namespace eng {
class BoxCollider;
class Mesh;
class MeshCollider;
class MeshRenderer;
class Rigidbody;
}  // namespace eng

namespace game {

class Candy;

/// Where a piece of a candy template sits: what a revive puts a cracked inside piece back to.
struct CandyPieceModel {
  eng::Vec3 localPosition{0.0f};
  eng::Quat localRotation{1, 0, 0, 0};
  int layer = 0;
};

/// Expects a kinematic Rigidbody, a non-convex MeshCollider, a disabled BoxCollider for the loose piece
/// and a MeshRenderer on its object (any may be missing). Intact pieces lie on "Objects"; cracked ones
/// on `kCrackedLayer`, detached from the candy.
class CandyPiece : public eng::Behaviour {
 public:
  /// Layer of cracked pieces: no longer under the needle's ray.
  static constexpr int kCrackedLayer = 11;
  /// Colour a cracked piece fades to, and how long it takes, seconds.
  static const eng::Color kCrackedColor;
  static constexpr float kGreySeconds = 0.8f;
  /// The spin a crack gives a piece, radians per second at most.
  static constexpr float kCrackSpin = 7.0f;
  /// A cracked piece also drops off outwards, away from the candy's middle, at a random share (half to
  /// all) of this speed, m/s: the pieces scatter on the tin round the candy instead of lying out of
  /// sight under it.
  static constexpr float kDropSpeed = 0.5f;
  /// A loose piece none of whose points moves faster than kRestSpeed (m/s: its speed plus its spin
  /// times its half-diagonal) at every physics step for kRestSeconds has come to rest: it leaves the
  /// physics and stays where it lies (nothing else moves it: loose pieces pass through each other and
  /// what they lie on stays put). Checked each step, so a landed piece leaves within a few steps;
  /// kRestSeconds is longer than a piece in the air stays under kRestSpeed at the top of a hop
  /// (2 × kRestSpeed / g ≈ 0.03 s). Used on a piece without its box, the spin alone is held to kRestSpin.
  static constexpr float kRestSpeed = 0.15f;
  static constexpr float kRestSpin = 1.5f;
  static constexpr float kRestSeconds = 0.035f;

  CandyPiece() { SetCallbacks(0); }
  std::string TypeName() const override { return "CandyPiece"; }

  bool IsInside() const { return isInside; }
  bool IsCracked() const { return isCracked_; }
  game::Candy* Candy() const { return candy_.Get(); }
  void SetCandy(game::Candy* candy);

  /// Breaks the piece loose: a break sound, a free convex body with a spin, detached (keeping its size),
  /// on the cracked layer, fading to grey; then OnCracked. Callers pass intact pieces only. Always true.
  /// Once at rest the piece leaves the physics (see kRestSpeed).
  bool Crack();
  /// Back to intact from `model`: its layer, white, kinematic and non-convex, under the candy again at
  /// the model's local pose.
  void Harden(const CandyPieceModel& model);

  /// Raised after the piece cracked.
  eng::Event<CandyPiece*> OnCracked;

  // [SECTION] Authored
  bool isInside = false;
  eng::Ref<eng::Rigidbody> rigidbody;
  eng::Ref<eng::MeshCollider> meshCollider;
  /// What the loose piece collides as: a box round it. The mesh's hull on a piece this thin is rounded
  /// off by the physics' collision margin and rocks for seconds on the tin; the box lies flat at once and
  /// costs far less. Disabled while intact; without one the loose piece collides as the mesh's hull.
  eng::Ref<eng::BoxCollider> looseCollider;
  eng::Ref<eng::MeshRenderer> renderer;
  /// The piece in plain sugar (no colour of its own), shown from the crack on so the grey tint reads
  /// grey; the grey fade starts from `crackedFrom`, the piece's own colour. Without it the renderer
  /// keeps its mesh.
  std::shared_ptr<eng::Mesh> crackedMesh;
  eng::Color crackedFrom = eng::Color::White();

 protected:
  void Awake() override;
  /// A loose piece shown again picks up its rest check (hiding it stopped the check).
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void SetColor(const eng::Color& color);
  /// Swaps the renderer to the plain mesh (cracked) or back to its own.
  void ShowCracked(bool cracked);
  /// Takes the loose piece out of the physics once it has come to rest (see kRestSpeed); gives up after
  /// 20 s.
  eng::Routine FreezeWhenAtRest();
  /// The loose piece's body and collider leave the physics; it stays where it lies.
  void Freeze();

  eng::Ref<game::Candy> candy_;
  bool isCracked_ = false;
  eng::Color color_ = eng::Color::White();
  eng::Tween fade_;
  /// The renderer's own mesh while a cracked one is shown.
  std::shared_ptr<eng::Mesh> intactMesh_;
};

}  // namespace game
