// The shared art materials, made once on first use.
#include "content/art/art_materials.h"

#include "content/art/art_textures.h"

namespace game::art {
namespace {

// Builds one material from its map, blend mode and lighting flag. Each accessor below keeps the
// result in a function-local static, so it is made on the first call and later calls return the
// same pointer. A setter called on it therefore reaches each renderer that shares it.
std::shared_ptr<eng::Material> Make(const char* name, std::shared_ptr<eng::Texture> map, eng::BlendMode blend,
                                    bool lit = true) {
  auto m = eng::Material::Create(name);
  m->SetBaseMap(std::move(map));
  m->SetBlend(blend);
  m->SetLit(lit);
  return m;
}

}  // namespace

const std::shared_ptr<eng::Material>& BodyMaterial() {
  static const auto m = Make("Contestant", SkinTexture(0), eng::BlendMode::Opaque);
  return m;
}

const std::shared_ptr<eng::Material>& NumberMaterial() {
  // The print of 456 is just the starting map, shown until a renderer swaps in its own.
  static const auto m = Make("Number", NumberTexture(456), eng::BlendMode::Cutout);
  return m;
}

const std::shared_ptr<eng::Material>& FaceMaterial() {
  static const auto m = Make("Face", FaceTexture(0), eng::BlendMode::Cutout);
  return m;
}

const std::shared_ptr<eng::Material>& PaintMaterial() {
  static const auto m = Make("Paint", nullptr, eng::BlendMode::Opaque);
  return m;
}

const std::shared_ptr<eng::Material>& GlowMaterial() {
  static const auto m = Make("Glow", nullptr, eng::BlendMode::Opaque, false);
  return m;
}

const std::shared_ptr<eng::Material>& GlassMaterial() {
  // The lambda sets both colours before the static is initialised, so no caller receives
  // half-configured glass.
  static const auto m = [] {
    auto g = Make("Glass", nullptr, eng::BlendMode::Alpha);
    g->SetBaseColor(palette::kGlass);
    g->SetEmissionColor(Color(0.05f, 0.08f, 0.10f));
    return g;
  }();
  return m;
}

const std::shared_ptr<eng::Material>& SandMaterial() {
  static const auto m = Make("Sand", SandTexture(), eng::BlendMode::Opaque);
  return m;
}

const std::shared_ptr<eng::Material>& SkyMuralMaterial() {
  // Unlit, so the painted sky keeps the same brightness whichever way a wall faces.
  static const auto m = Make("Sky mural", SkyMuralTexture(), eng::BlendMode::Opaque, false);
  return m;
}

const std::shared_ptr<eng::Material>& FloorMaterial() {
  static const auto m = Make("Floor", FloorTilesTexture(), eng::BlendMode::Opaque);
  return m;
}

const std::shared_ptr<eng::Material>& BeltMaterial() {
  // The belt texture wraps, so a scrolled offset can run past 1.
  static const auto m = Make("Belt", BeltTexture(), eng::BlendMode::Opaque);
  return m;
}

}  // namespace game::art
