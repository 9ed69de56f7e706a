// PrefabStorage: the main scene's store of shared templates (the two blood effects).
#pragma once

#include <string>

#include "eng/core/component.h"
#include "eng/core/handle.h"
#include "eng/core/templates.h"

namespace game {

class PrefabStorage : public eng::Behaviour {
 public:
  PrefabStorage() { SetCallbacks(0); }
  std::string TypeName() const override { return "PrefabStorage"; }

  /// The store; when read before any store woke up, the first one found wins and extra ones are
  /// destroyed with a warning each.
  static PrefabStorage* Instance();

  const eng::Template* fxBlood = nullptr;   ///< blood splash
  const eng::Template* fxBlood2 = nullptr;  ///< particle blood

 protected:
  void Awake() override { instance_ = this; }

 private:
  static inline eng::Ref<PrefabStorage> instance_;
};

}  // namespace game
