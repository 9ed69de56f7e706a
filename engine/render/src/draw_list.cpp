// DrawCollector: resolves materials with property blocks, then sorts and batches instances for a view.
#include "draw_list.h"

#include <algorithm>
#include <cmath>
#include <compare>

#include "eng/render/render_component.h"
#include "eng/render/texture.h"

namespace eng::detail {
namespace {

// Appends runs of equal states as batches, copying their instances in order.
template <typename Items>
void Batch(const Items& items, const std::vector<InstanceData>& data, ViewPacket& out,
           std::vector<DrawBatch>& batches) {
  for (const auto& item : items) {
    // Items are not regrouped, since their order matters: states A, A, B, A give batches of 2, 1
    // and 1. A batch may grow only while its instances end where the next one is written.
    if (batches.empty() || !(batches.back().state == item.state) ||
        batches.back().firstInstance + batches.back().instanceCount != out.instances.size()) {
      batches.push_back({item.state, static_cast<uint32_t>(out.instances.size()), 0});
    }
    out.instances.push_back(data[item.data]);
    ++batches.back().instanceCount;
  }
}

}  // namespace

Frustum Frustum::FromMatrix(const Mat4& m) {
  // glm indexes column first, so this gathers one row. A point is in view when -w <= x <= w, and
  // likewise for y and z; w + x >= 0 is row 3 plus row 0. The planes are not normalised, which is
  // enough for tests that compare signs.
  const auto row = [&](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  Frustum f;
  f.planes[0] = row(3) + row(0);
  f.planes[1] = row(3) - row(0);
  f.planes[2] = row(3) + row(1);
  f.planes[3] = row(3) - row(1);
  f.planes[4] = row(3) + row(2);
  f.planes[5] = row(3) - row(2);
  for (int i = 0; i < 6; ++i) f.absNormals[i] = glm::abs(Vec3(f.planes[i]));
  return f;
}

bool Frustum::Intersects(const Bounds& box) const {
  for (int i = 0; i < 6; ++i) {
    const Vec4& p = planes[i];
    // The farthest the box stretches along the plane's normal. If even that corner is behind the
    // plane, the whole box is out. A box that is outside without being wholly behind one single
    // plane still counts as intersecting.
    const float reach = Dot(box.extents, absNormals[i]);
    if (Dot(Vec3(p), box.center) + p.w + reach < 0) return false;
  }
  return true;
}

Containment Frustum::Classify(const Vec3& min, const Vec3& max) const {
  const Vec3 center = (min + max) * 0.5f;
  const Vec3 extents = (max - min) * 0.5f;
  const Vec3 far(std::abs(center.x) + extents.x, std::abs(center.y) + extents.y,
                 std::abs(center.z) + extents.z);
  bool inside = true;
  for (int i = 0; i < 6; ++i) {
    const Vec4& p = planes[i];
    const float reach = Dot(extents, absNormals[i]);
    const float distance = Dot(Vec3(p), center) + p.w;
    // The plane sums of a box inside this one are within these magnitudes; their rounding is about
    // 1e-7 of them, so 1e-4 keeps every box inside on the same side.
    const float margin = 1e-4f * (Dot(far, absNormals[i]) + std::abs(p.w));
    if (distance + reach < -margin) return Containment::Outside;
    // With distance 3 and reach 2 the nearest corner is at 1, so the box is inside this plane;
    // with distance 1 and reach 2 it spans -1 to 3 and straddles. The negated test sends NaN to
    // Straddles as well.
    if (!(distance - reach > margin)) inside = false;
  }
  return inside ? Containment::Inside : Containment::Straddles;
}

void DrawCollector::Begin(const Vec3& cameraPosition, const Quat& cameraRotation) {
  cameraPosition_ = cameraPosition;
  cameraRotation_ = cameraRotation;
  cameraForward_ = cameraRotation * vec3::kForward;
  // Instance indices returned by Add are void from here on, while group numbers kept by callers
  // may live on, as the groups outlast the view.
  data_.clear();
  opaque_.Begin();
  transparent_.clear();
  shadow_.Begin();
}

bool DrawCollector::Resolve(const RenderComponent& r, int slot, Surface& out) const {
  const std::vector<std::shared_ptr<Material>>& materials = r.SharedMaterials();
  if (slot < 0 || static_cast<size_t>(slot) >= materials.size()) return false;
  const Material* mat = materials[static_cast<size_t>(slot)].get();
  if (!mat) return false;
  out.color = mat->BaseColor();
  out.emission = mat->EmissionColor();
  out.st = mat->BaseMapST();
  out.texture = mat->BaseMap().get();
  out.blend = mat->Blend();
  out.lit = mat->Lit();
  out.doubleSided = mat->DoubleSided();
  // The renderer's block comes first and the slot's block second, so the slot wins where both set
  // a value. A value that neither sets keeps the material's.
  for (const MaterialPropertyBlock* block : {r.RendererBlock(), r.SlotBlock(slot)}) {
    if (!block) continue;
    if (block->BaseColor()) out.color = *block->BaseColor();
    if (block->EmissionColor()) out.emission = *block->EmissionColor();
    if (block->BaseMapST()) out.st = *block->BaseMapST();
    if (block->BaseMap()) out.texture = block->BaseMap()->get();
  }
  return true;
}

uint32_t DrawCollector::Add(const Mesh& mesh, int subMesh, const Mat4& model, const Surface& surface,
                            Vec4 extra, bool text, uint32_t* group) {
  if (!toView_ || subMesh < 0 || subMesh >= mesh.SubMeshCount() ||
      mesh.SubMeshes()[static_cast<size_t>(subMesh)].indexCount == 0) {
    return kNoInstance;
  }
  DrawState state;
  state.mesh = &mesh;
  state.subMesh = static_cast<uint32_t>(subMesh);
  state.blend = surface.blend;
  state.lit = surface.lit && !text;
  state.doubleSided = surface.doubleSided;
  state.text = text;
  state.receiveShadows = receiveShadows_;
  extra.x = -1.0f;
  if (surface.texture) {
    const TextureSlot slot = arrays_.Resolve(*surface.texture);
    state.bucket = slot.bucket;
    extra.x = static_cast<float>(slot.layer);
  }
  // glm stores columns, so the transpose's columns are the model's rows. The fourth row is not
  // kept, which requires an affine model matrix.
  const Mat4 t = glm::transpose(model);
  InstanceData d{{t[0], t[1], t[2]}, surface.color.ToVec4(), surface.emission.ToVec4(), surface.st, extra};
  const uint32_t index = static_cast<uint32_t>(data_.size());
  data_.push_back(d);
  if (surface.blend == BlendMode::Alpha || surface.blend == BlendMode::Additive) {
    // Depth is measured along the camera's forward axis to the model's origin, not to the nearest
    // point of the mesh.
    const float depth = Dot(Vec3(model[3]) - cameraPosition_, cameraForward_);
    transparent_.push_back({state, index, depth, static_cast<int>(index), sortingOrder_});
  } else {
    opaque_.Add(state, index, group);
  }
  return index;
}

void DrawCollector::AddCaster(const Mesh& mesh, const Mat4& model, bool doubleSided, uint32_t* group,
                              uint32_t sameModel) {
  if (!toShadow_ || mesh.Indices().empty()) return;
  // Material flags are fixed here, so casters of one mesh share a group whatever they look like;
  // only doubleSided splits them.
  DrawState caster;
  caster.mesh = &mesh;
  caster.subMesh = kWholeMesh;
  caster.doubleSided = doubleSided;
  caster.lit = false;
  caster.receiveShadows = false;
  // kNoInstance is the highest 32-bit value, so it fails this test and the caster gets an instance
  // of its own.
  if (sameModel < data_.size()) {
    shadow_.Add(caster, sameModel, group);
    return;
  }
  const Mat4 t = glm::transpose(model);
  const uint32_t index = static_cast<uint32_t>(data_.size());
  data_.push_back({{t[0], t[1], t[2]}, Vec4(1.0f), Vec4(0.0f), Vec4(1, 1, 0, 0), Vec4(-1, 0.5f, 1, 0)});
  shadow_.Add(caster, index, group);
}

DrawCollector::SortKey DrawCollector::KeyOf(const DrawState& s) {
  // The fields occupy separate bits, so equal keys mean equal states as long as mesh ids are
  // unique. With blend value 0, lit, receiving shadows and bucket 2, state is 0x500000003. A field
  // added to DrawState needs a place here too, or draws that differ in it would end up in one
  // group.
  SortKey k;
  // Bucket -1 (untextured) sorts first, as the lowest value.
  k.state = static_cast<uint64_t>(s.blend) << 36 | uint64_t{s.text} << 35 | uint64_t{s.lit} << 34 |
            uint64_t{s.doubleSided} << 33 | uint64_t{s.receiveShadows} << 32 |
            static_cast<uint32_t>(s.bucket + 1);
  k.mesh = s.mesh ? s.mesh->Id() : 0;
  k.rest = s.subMesh;
  return k;
}

size_t DrawCollector::SortKeyHash::operator()(const SortKey& k) const {
  uint64_t h = k.state * 0x9E3779B97F4A7C15ull;
  h = (h ^ (h >> 29) ^ k.mesh) * 0xBF58476D1CE4E5B9ull;
  h = (h ^ (h >> 32) ^ k.rest) * 0x94D049BB133111EBull;
  return static_cast<size_t>(h ^ (h >> 31));
}

void DrawCollector::Groups::Begin() {
  // Only the lists filled last time are emptied, and they keep their memory for this frame.
  for (uint32_t g : used_) groups_[g].data.clear();
  // Meshes come and go (text, effects): once most groups have gone unused, start the table afresh.
  if (groups_.size() > 4 * used_.size() + 512) {
    // With 100 groups used, this happens above 912 groups. Numbers remembered by callers then
    // point past the end or at another state's group; Add checks for both.
    groups_.clear();
    index_.clear();
  }
  used_.clear();
}

void DrawCollector::Groups::Add(const DrawState& state, uint32_t data, uint32_t* group) {
  const SortKey key = KeyOf(state);
  uint32_t at = group ? *group : kNoGroup;
  if (at >= groups_.size() || !(groups_[at].key == key)) {
    auto [it, added] = index_.try_emplace(key, static_cast<uint32_t>(groups_.size()));
    // The table stored the old size as this group's number, so the group must be appended before
    // anything else changes the list.
    if (added) groups_.push_back({key, state, {}});
    at = it->second;
    if (group) *group = at;
  }
  Group& g = groups_[at];
  // An empty list means the group's first draw this frame, so each group enters used_ once.
  if (g.data.empty()) used_.push_back(at);
  g.data.push_back(data);
}

void DrawCollector::Groups::Emit(const std::vector<InstanceData>& data, ViewPacket& out,
                                 std::vector<DrawBatch>& batches) {
  std::sort(used_.begin(), used_.end(),
            [this](uint32_t a, uint32_t b) { return groups_[a].key < groups_[b].key; });
  for (uint32_t g : used_) {
    const Group& group = groups_[g];
    // The batch is recorded before its instances are copied, because the current size is its first
    // instance.
    batches.push_back(
        {group.state, static_cast<uint32_t>(out.instances.size()), static_cast<uint32_t>(group.data.size())});
    for (uint32_t d : group.data) out.instances.push_back(data[d]);
  }
}

void DrawCollector::Finish(ViewPacket& out) {
  out.instances.clear();
  out.opaque.clear();
  out.transparent.clear();
  out.shadow.clear();
  // Back to front; within a sorting order the farther one first, ties in submission order.
  std::sort(transparent_.begin(), transparent_.end(), [](const Item& a, const Item& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    if (a.depth != b.depth) return a.depth > b.depth;
    // std::sort does not keep equal elements in place, so the submission number settles ties and
    // stops overlapping surfaces from swapping between frames.
    return a.order < b.order;
  });
  // An instance shared by the view and the shadow pass is copied once for each, so the final count
  // can exceed this reserve.
  out.instances.reserve(data_.size());
  opaque_.Emit(data_, out, out.opaque);
  Batch(transparent_, data_, out, out.transparent);
  shadow_.Emit(data_, out, out.shadow);
}

}  // namespace eng::detail
