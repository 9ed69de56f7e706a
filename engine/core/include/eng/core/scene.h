// Scene: a set of root objects loaded and unloaded together, identified by its build index.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "eng/core/event.h"
#include "eng/core/handle.h"
#include "eng/core/object.h"

namespace eng {

class Scene final : public Entity {
 public:
  ~Scene() override;

  const std::string& Name() const { return name_; }
  /// Index in the build list; -1 for scenes made at run time (and the keep-across-loads scene).
  int BuildIndex() const { return buildIndex_; }
  bool IsLoaded() const { return loaded_; }
  const std::vector<std::unique_ptr<Object>>& RootObjects() const { return roots_; }
  /// Creates a root object in this scene.
  Object* CreateObject(std::string name);
  /// Every object of the scene, depth-first from each root.
  void ForEachObject(const std::function<void(Object&)>& fn) const;
  /// First root object with this name, or nullptr.
  Object* FindRoot(std::string_view name) const;
  World& GetWorld() const { return *world_; }

 private:
  friend class World;
  friend class Object;
  friend class Transform;
  Scene(World& world, std::string name, int buildIndex);

  World* world_;
  std::string name_;
  int buildIndex_;
  bool loaded_ = false;
  std::vector<std::unique_ptr<Object>> roots_;
};

/// Builds a scene's content: creates its objects with CreateObject(name, scene) or CreateObject(name).
using SceneBuilder = std::function<void(Scene&)>;

/// One entry of the build list.
struct SceneDef {
  std::string name;
  SceneBuilder build;
};

/// Progress of an asynchronous load or unload. Never completes inside the call that started it.
struct AsyncOperation {
  bool isDone = false;
  float progress = 0.0f;
  /// The loaded scene (null for unloads and failures).
  Scene* scene = nullptr;
  bool failed = false;
  Event<AsyncOperation&> completed;
};

}  // namespace eng
