// RenderComponent: material slots, own material copies, property blocks and render system registration.
#include "eng/render/render_component.h"

#include "eng/core/log.h"
#include "eng/core/object.h"
#include "eng/render/render_system.h"

namespace eng {
namespace {
// Holds what renderers have in common: material slots, property blocks and registration with the
// current render system while enabled. The materials_ and ownMaterial_ lists run in parallel; the
// flag says whether a slot holds this renderer's private clone. Setting a shared material clears
// the flag, and GetMaterial clones on first use and sets it. This empty pointer gives
// SharedMaterial something to return by reference for a bad slot.
const std::shared_ptr<Material> kNoMaterial;
}

// Starts with no callbacks; a derived class that needs some sets them in its own constructor, as
// ParticleSystem does.
RenderComponent::RenderComponent() {
  SetCallbacks(0);
}
RenderComponent::~RenderComponent() = default;

void RenderComponent::OnEnable() {
  if (RenderSystem* rs = RenderSystem::Current()) rs->Register(this);
}

void RenderComponent::OnDisable() {
  if (RenderSystem* rs = RenderSystem::Current()) rs->Unregister(this);
}

const std::shared_ptr<Material>& RenderComponent::SharedMaterial(int slot) const {
  if (slot < 0 || slot >= MaterialCount()) return kNoMaterial;
  return materials_[static_cast<size_t>(slot)];
}

// Grows the list to reach the slot, filling gaps with the default material: setting slot 2 on an
// empty renderer puts the default in 0 and 1. A null material also becomes the default, so
// GetMaterial can clone without a null check.
void RenderComponent::SetSharedMaterial(int slot, std::shared_ptr<Material> material) {
  if (slot < 0) {
    Log::Error("RenderComponent::SetSharedMaterial: negative slot {} on '{}'", slot, GetObject()->Name());
    return;
  }
  if (slot >= MaterialCount()) {
    materials_.resize(static_cast<size_t>(slot) + 1, Material::Default());
    ownMaterial_.resize(materials_.size(), false);
  }
  materials_[static_cast<size_t>(slot)] = material ? material : Material::Default();
  ownMaterial_[static_cast<size_t>(slot)] = false;
}

void RenderComponent::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  for (auto& m : materials) {
    if (!m) m = Material::Default();
  }
  materials_ = std::move(materials);
  ownMaterial_.assign(materials_.size(), false);
}

// Gives a material that can be edited without touching other renderers. Later calls return the
// same clone until a shared material is set again. A bad slot falls back to slot 0, and an empty
// list gives null.
std::shared_ptr<Material> RenderComponent::GetMaterial(int slot) {
  if (materials_.empty()) return nullptr;
  if (slot < 0 || slot >= MaterialCount()) {
    Log::Error("RenderComponent::GetMaterial: slot {} past {} materials of '{}'; using slot 0", slot,
               MaterialCount(), GetObject()->Name());
    slot = 0;
  }
  const size_t i = static_cast<size_t>(slot);
  if (!ownMaterial_[i]) {
    materials_[i] = materials_[i]->Clone();
    ownMaterial_[i] = true;
  }
  return materials_[i];
}

// An empty block removes the stored one, so HasPropertyBlock can test pointers alone.
void RenderComponent::SetPropertyBlock(const MaterialPropertyBlock& block) {
  if (block.IsEmpty())
    rendererBlock_.reset();
  else
    rendererBlock_ = std::make_unique<MaterialPropertyBlock>(block);
}

void RenderComponent::SetPropertyBlock(const MaterialPropertyBlock& block, int slot) {
  if (slot < 0 || slot >= MaterialCount()) {
    Log::Error("RenderComponent::SetPropertyBlock: slot {} past {} materials of '{}'", slot, MaterialCount(),
               GetObject()->Name());
    return;
  }
  // The per-slot list is grown only when a slot block is first set, so it may be shorter than the
  // material list.
  if (slotBlocks_.size() < materials_.size()) slotBlocks_.resize(materials_.size());
  auto& b = slotBlocks_[static_cast<size_t>(slot)];
  if (block.IsEmpty())
    b.reset();
  else
    b = std::make_unique<MaterialPropertyBlock>(block);
}

void RenderComponent::GetPropertyBlock(MaterialPropertyBlock& out) const {
  out = rendererBlock_ ? *rendererBlock_ : MaterialPropertyBlock();
}

void RenderComponent::GetPropertyBlock(MaterialPropertyBlock& out, int slot) const {
  const MaterialPropertyBlock* b = SlotBlock(slot);
  out = b ? *b : MaterialPropertyBlock();
}

bool RenderComponent::HasPropertyBlock() const {
  if (rendererBlock_) return true;
  for (const auto& b : slotBlocks_) {
    if (b) return true;
  }
  return false;
}

}  // namespace eng
