// Test behaviour that writes every lifecycle hook it receives into a shared journal, and can act inside one.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "eng/core/component.h"

namespace coretest {

/// Hook calls in the order they happened, each "name:Hook".
using Journal = std::vector<std::string>;

class Probe : public eng::Behaviour {
 public:
  Probe(Journal& journal, std::string name) : journal_(&journal), name_(std::move(name)) {}

  /// Actions run inside the hook of the same name, after it was journalled.
  std::function<void(Probe&)> onAwake;
  std::function<void(Probe&)> onStart;
  std::function<void(Probe&)> onUpdate;
  std::function<void(Probe&)> onLateUpdate;

  /// A field a builder sets after AddComponent; Awake copies what it saw into seenInAwake.
  int setByBuilder = 0;
  int seenInAwake = -1;

 protected:
  void Awake() override {
    seenInAwake = setByBuilder;
    Hook("Awake", onAwake);
  }
  void OnEnable() override { Hook("OnEnable", nullptr); }
  void Start() override { Hook("Start", onStart); }
  void Update() override { Hook("Update", onUpdate); }
  void FixedUpdate() override { Hook("FixedUpdate", nullptr); }
  void LateUpdate() override { Hook("LateUpdate", onLateUpdate); }
  void OnDisable() override { Hook("OnDisable", nullptr); }
  void OnDestroy() override { Hook("OnDestroy", nullptr); }

 private:
  void Hook(const char* hook, const std::function<void(Probe&)>& action) {
    journal_->push_back(name_ + ":" + hook);
    if (action) action(*this);
  }

  Journal* journal_;
  std::string name_;
};

}  // namespace coretest
