// Object: a named node of a scene; owns its transform, its components and its children.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "eng/core/component.h"
#include "eng/core/transform.h"

namespace eng {

class Scene;
class World;
class Object;

Object* CreateObject(std::string name, Object* parent);

class Object final : public Entity {
 public:
  ~Object() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  /// Layer number 0..31; a change takes effect at once (physics re-files the colliders).
  int Layer() const { return layer_; }
  void SetLayer(int layer);
  /// The authoring "static" flag (the object never moves).
  bool IsStatic() const { return static_; }
  void SetStatic(bool s) { static_ = s; }

  Transform* GetTransform() { return transform_; }
  const Transform* GetTransform() const { return transform_; }
  Transform* transform() { return transform_; }
  Scene* GetScene() const { return scene_; }

  bool ActiveSelf() const { return activeSelf_; }
  /// Active itself and every ancestor active.
  bool ActiveInHierarchy() const;
  /// Deactivating disables every component below (OnDisable, routines stopped); activating runs the
  /// due Awake/OnEnable calls.
  void SetActive(bool active);

  // [SECTION] Components
  /// Adds a component built from `args`. Outside a scene load or template build the new component's
  /// Awake and OnEnable run before this returns (when the object is active).
  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }
  /// First component of type T on this object, or nullptr.
  template <typename T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <typename T>
  T* GetOrAddComponent() {
    T* t = GetComponent<T>();
    return t ? t : AddComponent<T>();
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
  }
  /// Self first, then descendants depth-first; inactive objects are skipped unless asked for.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_) {
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  /// Self first, then each ancestor.
  template <typename T>
  T* GetComponentInParent() const {
    for (const Object* o = this; o; o = o->parent_) {
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // [SECTION] Hierarchy
  Object* Parent() const { return parent_; }
  const std::vector<std::unique_ptr<Object>>& Children() const { return children_; }
  /// Direct child by name, or nullptr.
  Object* FindChild(std::string_view name) const;

 private:
  friend class World;
  friend class Scene;
  friend class Transform;
  friend Object* CreateObject(std::string name, Object* parent);
  Object(std::string name, Scene* scene);
  static Object* MakeChild(std::string name, Object* parent);

  void Attach(std::unique_ptr<Component> component);
  template <typename T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    for (const auto& child : children_) child->CollectInChildren<T>(out, includeInactive);
  }
  void SetSceneRecursive(Scene* scene);

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool static_ = false;
  bool activeSelf_ = true;
  bool constructing_ = false;  // created inside a scene load or template build not yet finished
  bool destroyQueued_ = false;
  bool destroying_ = false;
  Scene* scene_ = nullptr;
  Object* parent_ = nullptr;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<Object>> children_;
};

/// Creates an object. With a parent it becomes that parent's last child (and lives in its scene);
/// otherwise it is a root of the scene being loaded, or else of the active scene.
Object* CreateObject(std::string name, Object* parent);
inline Object* CreateObject(std::string name) {
  return CreateObject(std::move(name), static_cast<Object*>(nullptr));
}
/// Creates a root object in the given scene.
Object* CreateObject(std::string name, Scene& scene);
/// Queues the object (with its children) for destruction at the end of the frame, or after `delay`
/// game seconds. Refs to it stay valid until then.
void Destroy(Object* object, float delay = 0.0f);
/// Queues one component for destruction at the end of the frame (the transform cannot be removed).
void Destroy(Component* component, float delay = 0.0f);
/// Destroys at once, running OnDisable/OnDestroy now. Not allowed while the world dispatches to it.
void DestroyImmediate(Object* object);
void DestroyImmediate(Component* component);

}  // namespace eng
