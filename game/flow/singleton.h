// Singleton<T>: single-instance base of the services and overlays, found in the scenes or made from a
// template on first use.
#pragma once

#include <string>
#include <typeinfo>

#include "eng/core/handle.h"
#include "eng/core/log.h"
#include "eng/core/object.h"
#include "eng/core/templates.h"
#include "eng/core/world.h"

namespace game {

/// Declared by a service class as `static constexpr SingletonAttribute kSingletonAttribute{...}`:
/// the template to build when no instance exists, and whether it is kept across scene loads.
struct SingletonAttribute {
  const char* Name;
  bool IsDontDestroy;
};

template <typename T>
concept HasSingletonAttribute = requires {
  T::kSingletonAttribute;
};

/// Derive as `class SoundManager : public Singleton<SoundManager>`. The first read of Instance() takes
/// the first T in the loaded scenes (destroying any extra ones), or builds the attribute's template.
template <typename T>
class Singleton : public eng::Behaviour {
 public:
  static T* Instance() {
    if (!instantiated_) {
      eng::World* world = eng::World::Current();
      if (!world) return nullptr;
      auto found = world->FindObjectsOfType<T>(true);
      if (!found.empty()) {
        instance_ = found.front();
        for (size_t i = 1; i < found.size(); ++i) eng::DestroyImmediate(found[i]->GetObject());
        if (Attribute().IsDontDestroy) KeepAcrossLoads(found.front()->GetObject());
      } else {
        const std::string name = Attribute().Name ? Attribute().Name : "";
        if (name.empty()) return nullptr;
        eng::Object* made = eng::Instantiate(name);
        T* component = made ? made->GetComponent<T>() : nullptr;
        instance_ = component;
        if (made) {
          if (component) made->SetName(component->TypeName());
          if (Attribute().IsDontDestroy) KeepAcrossLoads(made);
        }
      }
      instantiated_ = true;
    }
    return instance_.Get();
  }
  static void SetInstance(T* value) {
    instance_ = value;
    instantiated_ = value != nullptr;
  }
  static bool Instantiated() { return instantiated_; }

 protected:
  /// Creation hook: a second copy destroys itself; then OnAwake.
  void Awake() override {
    isDestroy = false;
    if (eng::World* world = eng::World::Current(); world && world->FindObjectsOfType<T>(true).size() > 1) {
      isDestroy = true;
      eng::Destroy(GetObject());
    }
    OnAwake();
  }
  void OnDestroy() override { instantiated_ = false; }
  /// Runs at the end of the creation hook.
  virtual void OnAwake() {}
  virtual void Init() {}

  bool isDestroy = false;

 private:
  static SingletonAttribute Attribute() {
    if constexpr (HasSingletonAttribute<T>) {
      return T::kSingletonAttribute;
    } else {
      return {nullptr, false};
    }
  }
  static void KeepAcrossLoads(eng::Object* object) {
    eng::World::Current()->DontDestroyOnLoad(object->GetTransform()->Root()->GetObject());
  }

  static inline eng::Ref<T> instance_;
  static inline bool instantiated_ = false;
};

}  // namespace game
