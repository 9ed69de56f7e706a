// Shield: marks a power-up shield object (shields are also recognised by the tag "Shield").
#pragma once

#include <string>

#include "eng/core/component.h"

namespace game {

class Shield : public eng::Behaviour {
 public:
  Shield() { SetCallbacks(0); }
  std::string TypeName() const override { return "Shield"; }
};

}  // namespace game
