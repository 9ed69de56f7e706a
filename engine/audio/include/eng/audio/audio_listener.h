// Audio listener: the ears of the scene; 3D sources are heard from its object's position.
#pragma once

#include <string>

#include "eng/core/component.h"

namespace eng {

/// The most recently enabled listener is the one in use. With none, 3D sources are heard from the
/// world origin facing +Z.
class AudioListener final : public Component {
 public:
  AudioListener();
  std::string TypeName() const override { return "AudioListener"; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace eng
