// RenderComponent: what every drawn component shares (mesh renderers, particles, trails, 3D text):
// material slots, per-renderer property blocks, shadow flags and world bounds.
//
// Shared materials are never changed by property blocks: a block only changes how this renderer draws.
// GetMaterial(slot) gives the renderer its own copy of a slot's material, for changes meant for it alone
// (for example a colour tween on one panel).
#pragma once

#include <memory>
#include <vector>

#include "eng/core/bounds.h"
#include "eng/core/component.h"
#include "eng/render/material.h"
#include "eng/render/material_property_block.h"

namespace eng {

namespace detail {
class DrawCollector;
}

class RenderComponent : public Component {
 public:
  ~RenderComponent() override;
  std::string TypeName() const override { return "RenderComponent"; }

  // [SECTION] Materials
  int MaterialCount() const { return static_cast<int>(materials_.size()); }
  /// Slot 0's material (null when there are no slots).
  const std::shared_ptr<Material>& SharedMaterial() const { return SharedMaterial(0); }
  /// The slot's material; null when `slot` is out of range.
  const std::shared_ptr<Material>& SharedMaterial(int slot) const;
  const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return materials_; }
  /// Sets slot 0 (adding it when there are no slots).
  void SetSharedMaterial(std::shared_ptr<Material> material) { SetSharedMaterial(0, std::move(material)); }
  /// Sets a slot, adding slots up to it (filled with the default material).
  void SetSharedMaterial(int slot, std::shared_ptr<Material> material);
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
  /// This renderer's own copy of the slot's material, made on first call and used in place of the shared
  /// one from then on. Out-of-range slots log and give slot 0 (null when there are no slots).
  std::shared_ptr<Material> GetMaterial(int slot = 0);

  // [SECTION] Property blocks
  /// Overrides for every slot. An empty block removes them.
  void SetPropertyBlock(const MaterialPropertyBlock& block);
  /// Overrides for one slot, applied over the whole-renderer block. Out-of-range slots are logged and
  /// ignored.
  void SetPropertyBlock(const MaterialPropertyBlock& block, int slot);
  /// Copies the whole-renderer block into `out` (cleared first).
  void GetPropertyBlock(MaterialPropertyBlock& out) const;
  /// Copies the slot's block into `out` (cleared first; empty when the slot has none).
  void GetPropertyBlock(MaterialPropertyBlock& out, int slot) const;
  bool HasPropertyBlock() const;

  // [SECTION] Drawing
  bool CastShadows() const { return castShadows_; }
  void SetCastShadows(bool on) { castShadows_ = on; }
  bool ReceiveShadows() const { return receiveShadows_; }
  void SetReceiveShadows(bool on) { receiveShadows_ = on; }
  /// Draw order among see-through surfaces at the same depth; higher draws later.
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  /// World-space box around what this component draws.
  virtual Bounds WorldBounds() const = 0;
  /// True when the last drawn frame showed it in some camera.
  bool IsVisible() const { return visible_; }

  /// Adds this component's draws for the current camera. Called by the render system.
  virtual void Collect(detail::DrawCollector& out) = 0;

  /// The whole-renderer block and a slot's block (null when none).
  const MaterialPropertyBlock* RendererBlock() const { return rendererBlock_.get(); }
  const MaterialPropertyBlock* SlotBlock(int slot) const {
    return slot >= 0 && static_cast<size_t>(slot) < slotBlocks_.size()
               ? slotBlocks_[static_cast<size_t>(slot)].get()
               : nullptr;
  }

 protected:
  RenderComponent();
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderSystem;
  void SetVisible(bool v) { visible_ = v; }
  int registryIndex_ = -1;
  std::vector<std::shared_ptr<Material>> materials_;
  std::vector<bool> ownMaterial_;
  std::unique_ptr<MaterialPropertyBlock> rendererBlock_;
  std::vector<std::unique_ptr<MaterialPropertyBlock>> slotBlocks_;
  bool castShadows_ = true;
  bool receiveShadows_ = true;
  bool visible_ = false;
  int sortingOrder_ = 0;
};

}  // namespace eng
