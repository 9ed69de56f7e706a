// What one camera draws this frame: instance data, batches, lights and shadow set-up, built the same way
// for every backend so that draw counts never depend on which backend runs.
#pragma once

#include <compare>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "eng/core/bounds.h"
#include "eng/core/color.h"
#include "eng/core/math.h"
#include "eng/render/camera.h"
#include "eng/render/material.h"
#include "eng/render/mesh.h"
#include "eng/render/render_environment.h"
#include "texture_arrays.h"

namespace eng {
class RenderComponent;
}

namespace eng::detail {

/// Per-instance values, laid out as the GL instance attributes read them.
struct InstanceData {
  Vec4 rows[3];   ///< the model matrix's first three rows
  Vec4 color;     ///< base colour (material, then blocks)
  Vec4 emission;  ///< rgb emission; for text, the outline colour
  Vec4 uvST;      ///< texture scale (x, y) and offset (z, w)
  Vec4 extra;     ///< x texture layer (-1 none), y text outline edge, z text softness
};
static_assert(sizeof(InstanceData) == 112);

/// Everything that must match for instances to share one draw.
struct DrawState {
  const Mesh* mesh = nullptr;
  uint32_t subMesh = 0;
  int bucket = -1;
  BlendMode blend = BlendMode::Opaque;
  bool lit = true;
  bool doubleSided = false;
  bool text = false;
  bool receiveShadows = true;
  friend bool operator==(const DrawState&, const DrawState&) = default;
};

/// DrawState::subMesh of shadow casters: every index of the mesh at once.
inline constexpr uint32_t kWholeMesh = 0xFFFFFFFFu;

struct DrawBatch {
  DrawState state;
  uint32_t firstInstance = 0;
  uint32_t instanceCount = 0;
};

/// A material slot with the renderer's property blocks applied.
struct Surface {
  Color color = Color::White();
  Color emission = Color::Black();
  Vec4 st{1, 1, 0, 0};
  const Texture* texture = nullptr;
  BlendMode blend = BlendMode::Opaque;
  bool lit = true;
  bool doubleSided = false;
};

/// A point or spot light (or an extra directional light) for the lighting loop.
struct LightData {
  Vec4 positionRange;    ///< xyz position, w range (0 for directional)
  Vec4 colorType;        ///< rgb colour times intensity, w 0 point / 1 spot / 2 directional
  Vec4 directionCosine;  ///< xyz direction the light shines, w cosine of the spot's half angle
};

struct ViewPacket {
  Mat4 view{1.0f};
  Mat4 projection{1.0f};
  Mat4 viewProjection{1.0f};
  Mat4 inverseViewProjection{1.0f};
  Vec3 cameraPosition{0.0f};
  glm::ivec4 viewport{0};  ///< GL pixels: x, y from the bottom-left, width, height
  CameraClear clear = CameraClear::SolidColor;
  Color background = Color::Black();
  EnvironmentSettings environment;

  bool hasMainLight = false;
  Vec3 mainLightDirection{0, -1, 0};  ///< the way the light travels
  Color mainLightColor = Color::Black();
  bool shadows = false;
  Mat4 shadowViewProjection{1.0f};
  float shadowStrength = 0;
  float shadowTexel = 0.05f;  ///< world units per shadow-map texel
  std::vector<LightData> lights;

  std::vector<InstanceData> instances;
  std::vector<DrawBatch> opaque;       ///< opaque and cut-out surfaces, grouped by state
  std::vector<DrawBatch> transparent;  ///< see-through surfaces, back to front
  std::vector<DrawBatch> shadow;       ///< shadow casters, grouped by mesh
};

/// Where a box lies against a view volume.
enum class Containment { Outside, Straddles, Inside };

/// The six planes of a view volume; tests boxes against them.
struct Frustum {
  Vec4 planes[6];
  Vec3 absNormals[6];  ///< |xyz| of each plane, for the boxes' reach
  static Frustum FromMatrix(const Mat4& viewProjection);
  bool Intersects(const Bounds& box) const;
  /// Whether the box between `min` and `max` is wholly outside, wholly inside or across a plane. Outside
  /// and inside are only told with a margin well beyond float rounding, so that every box within this one
  /// gets the same answer from Intersects (false when outside, true when inside); near a plane it says
  /// Straddles.
  Containment Classify(const Vec3& min, const Vec3& max) const;
};

class DrawCollector {
 public:
  explicit DrawCollector(TextureArrays& arrays) : arrays_(arrays) {}

  /// Starts a view seen from `cameraPosition` / `cameraRotation`.
  void Begin(const Vec3& cameraPosition, const Quat& cameraRotation);
  /// Where the next component's draws go and how they are flagged.
  void SetTarget(bool toView, bool toShadow, bool receiveShadows, int sortingOrder) {
    toView_ = toView;
    toShadow_ = toShadow;
    receiveShadows_ = receiveShadows;
    sortingOrder_ = sortingOrder;
  }

  const Vec3& CameraPosition() const { return cameraPosition_; }
  const Quat& CameraRotation() const { return cameraRotation_; }

  /// The slot's material with `r`'s property blocks applied; false when the slot has no material.
  bool Resolve(const RenderComponent& r, int slot, Surface& out) const;
  /// True when the current component's draws reach the camera / the shadow map.
  bool ToView() const { return toView_; }
  bool ToShadow() const { return toShadow_; }
  /// One instance of a sub-mesh for the camera. `extra` carries text parameters (its x is filled in).
  /// `group`, when given, is the caller's memory of the draw group this draw went to last time: a
  /// renderer that draws the same thing every frame then skips the group lookup (see Groups::Add).
  /// Returns the instance it added, or kNoInstance when it drew nothing.
  uint32_t Add(const Mesh& mesh, int subMesh, const Mat4& model, const Surface& surface,
               Vec4 extra = kPlainExtra, bool text = false, uint32_t* group = nullptr);
  /// The whole mesh as a shadow caster (once per renderer, whatever its sub-meshes). `sameModel`, when
  /// not kNoInstance, is an instance Add made this view with the same model: the shadow pass reads only
  /// the model, so the caster shares that instance instead of adding its own.
  void AddCaster(const Mesh& mesh, const Mat4& model, bool doubleSided, uint32_t* group = nullptr,
                 uint32_t sameModel = kNoInstance);
  /// What Add returns when it drew nothing.
  static constexpr uint32_t kNoInstance = 0xFFFFFFFFu;
  /// `extra` of a draw that is not text.
  static constexpr Vec4 kPlainExtra{0, 0.5f, 1, 0};
  /// A group memory that names no group yet.
  static constexpr uint32_t kNoGroup = 0xFFFFFFFFu;
  /// Sorts and batches everything added into `out`.
  void Finish(ViewPacket& out);

 private:
  /// Opaque and shadow draws order by state, then submission order; the key packs both so a compare is
  /// three integer compares.
  struct SortKey {
    uint64_t state = 0;  ///< blend, flags, texture bucket
    uint64_t mesh = 0;
    uint64_t rest = 0;  ///< sub-mesh, then submission order
    friend auto operator<=>(const SortKey&, const SortKey&) = default;
  };
  struct SortKeyHash {
    size_t operator()(const SortKey& k) const;
  };
  /// Transparent draws, sorted back to front each frame.
  struct Item {
    DrawState state;
    uint32_t data;
    float depth;
    int order;
    int sortingOrder;
  };
  /// Opaque or shadow draws filed by state. The groups stay from frame to frame (the same meshes and
  /// materials come back), so a frame only appends to them and orders the few groups it used: that is
  /// the full sort by state and submission order without sorting every draw.
  class Groups {
   public:
    void Begin();
    /// Files a draw in its state's group. When `group` names the group of this state (groups only ever
    /// hold one key, so the check is a key compare) the table lookup is skipped; otherwise it is looked
    /// up and `group` learns it.
    void Add(const DrawState& state, uint32_t data, uint32_t* group);
    /// Every group used this frame as one batch each, in key order.
    void Emit(const std::vector<InstanceData>& data, ViewPacket& out, std::vector<DrawBatch>& batches);

   private:
    struct Group {
      SortKey key;
      DrawState state;
      std::vector<uint32_t> data;
    };
    std::unordered_map<SortKey, uint32_t, SortKeyHash> index_;
    std::vector<Group> groups_;
    std::vector<uint32_t> used_;
  };
  static SortKey KeyOf(const DrawState& s);
  TextureArrays& arrays_;
  Vec3 cameraPosition_{0.0f};
  Quat cameraRotation_{1, 0, 0, 0};
  Vec3 cameraForward_{0, 0, 1};
  bool toView_ = true;
  bool toShadow_ = false;
  bool receiveShadows_ = true;
  int sortingOrder_ = 0;
  std::vector<InstanceData> data_;
  std::vector<Item> transparent_;
  Groups opaque_, shadow_;
};

}  // namespace eng::detail
