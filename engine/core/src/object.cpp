// Object: components, activation, layers and the free creation/destruction functions.
#include "eng/core/object.h"

#include "eng/core/log.h"
#include "eng/core/scene.h"
#include "eng/core/world.h"

namespace eng {

// Builds the object tree: an object owns its components and children, and holds plain pointers to
// its parent and scene. The Transform goes in first, so it is there before any other component.
// Changes to activation or components are passed to the current world, and the free functions at
// the end route creation and destruction there too.
Object::Object(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {
  auto t = std::make_unique<Transform>();
  transform_ = t.get();
  transform_->object_ = this;
  components_.push_back(std::move(t));
}

// Popping one at a time fixes the order, so the Transform, added first, outlives the other
// components.
Object::~Object() {
  // Children first, then components in reverse order of addition.
  children_.clear();
  while (!components_.empty()) components_.pop_back();
}

// Computed by walking up the parents on each call, so one inactive ancestor is enough to make the
// object inactive.
bool Object::ActiveInHierarchy() const {
  for (const Object* o = this; o; o = o->parent_) {
    if (!o->activeSelf_) return false;
  }
  return true;
}

void Object::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (World* w = World::Current()) w->RefreshHierarchy(this);
}

void Object::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("Object::SetLayer: layer out of range ({} on {})", layer, name_);
    return;
  }
  if (layer_ == layer) return;
  layer_ = layer;
  // Indexing and rereading the size keeps the loop valid if a callback adds a component and the
  // vector reallocates.
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->OnLayerChanged();
}

// Sets the owner and stores the component before telling the world, so RefreshComponent sees it
// fully attached.
void Object::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->object_ = this;
  components_.push_back(std::move(component));
  if (World* w = World::Current()) w->RefreshComponent(c);
}

// Searches direct children only; with duplicate names the earliest in child order wins.
Object* Object::FindChild(std::string_view name) const {
  for (const auto& child : children_) {
    if (child->name_ == name) return child.get();
  }
  return nullptr;
}

// Updates the whole subtree, since each object stores its own scene pointer.
void Object::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (auto& child : children_) child->SetSceneRecursive(scene);
}

// Needs a live world, which CreateObject checks first. The child takes its parent's scene, and the
// world is told last, once the links are in place.
Object* Object::MakeChild(std::string name, Object* parent) {
  auto owned = std::unique_ptr<Object>(new Object(std::move(name), parent->scene_));
  Object* o = owned.get();
  o->parent_ = parent;
  parent->children_.push_back(std::move(owned));
  o->transform_->MarkDirty();
  World::Current()->OnObjectCreated(o);
  return o;
}

Object* CreateObject(std::string name, Object* parent) {
  World* w = World::Current();
  if (!w) {
    Log::Error("CreateObject: no world is running ({})", name);
    return nullptr;
  }
  // A parent decides the scene; only root objects use the world's target scene.
  if (parent) return Object::MakeChild(std::move(name), parent);
  Scene* scene = w->TargetScene();
  return scene->CreateObject(std::move(name));
}

Object* CreateObject(std::string name, Scene& scene) {
  return scene.CreateObject(std::move(name));
}

// Null, or a call with no world running, is ignored, as in the three overloads below.
void Destroy(Object* object, float delay) {
  if (object && World::Current()) World::Current()->Destroy(object, delay);
}
void Destroy(Component* component, float delay) {
  if (component && World::Current()) World::Current()->Destroy(component, delay);
}
void DestroyImmediate(Object* object) {
  if (object && World::Current()) World::Current()->DestroyImmediate(object);
}
void DestroyImmediate(Component* component) {
  if (component && World::Current()) World::Current()->DestroyImmediate(component);
}

}  // namespace eng
