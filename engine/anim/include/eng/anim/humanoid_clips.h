// HumanoidClips: the shared library of keyframed motions for the humanoid rig (idle, run, dance...).
#pragma once

#include <string_view>
#include <vector>

#include "eng/anim/animation_clip.h"

namespace eng {

/// Clips made by code for the humanoid skeleton, built once and shared. To add one, write a
/// function returning ClipBuilder(...).Build() in humanoid_clips.cpp and list it in the table there.
class HumanoidClips {
 public:
  /// Standing, breathing and glancing about (2.4 s, loops).
  static ClipPtr Idle();
  /// A bouncy toy run with big arm swings (0.6 s, loops).
  static ClipPtr Run();
  /// A pointing, hip-swaying dance (2 s, loops).
  static ClipPtr Dance();
  /// A clip of the library by name ("Idle", "Run", "Dance"), or nullptr (logged).
  static ClipPtr Get(std::string_view name);
  static std::vector<std::string_view> Names();
};

}  // namespace eng
