// The scenes of one level type: one a variant, named after it and built from its own copy of it.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "eng/core/scene.h"

namespace game {

/// The scene of `variant`: named after it, built by `build(scene, variant)` from a copy.
template <typename Variant, typename Build>
eng::SceneDef LevelScene(const Variant& variant, Build build) {
  std::string name = variant.name;
  return {std::move(name), [variant, build](eng::Scene& scene) { build(scene, variant); }};
}

/// One scene a variant, in the order of `variants` (each makes its variant).
template <typename Variant, typename Build>
std::vector<eng::SceneDef> LevelScenes(std::initializer_list<Variant (*)()> variants, Build build) {
  std::vector<eng::SceneDef> scenes;
  for (Variant (*make)() : variants) scenes.push_back(LevelScene(make(), build));
  return scenes;
}

}  // namespace game
