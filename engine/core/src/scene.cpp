// Scene: its root objects and object creation into it.
#include "eng/core/scene.h"

#include "eng/core/world.h"

namespace eng {

// Owns a list of root objects, and creates, finds and visits them for its world.
Scene::Scene(World& world, std::string name, int buildIndex)
    : world_(&world), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() = default;

Object* Scene::CreateObject(std::string name) {
  auto owned = std::unique_ptr<Object>(new Object(std::move(name), this));
  Object* o = owned.get();
  roots_.push_back(std::move(owned));
  // The object is already owned by roots_ here; during a build the world marks it as constructing.
  world_->OnObjectCreated(o);
  return o;
}

namespace {
void Walk(Object& o, const std::function<void(Object&)>& fn) {
  fn(o);
  // Index walk: fn may add children.
  for (size_t i = 0; i < o.Children().size(); ++i) Walk(*o.Children()[i], fn);
}
}  // namespace

void Scene::ForEachObject(const std::function<void(Object&)>& fn) const {
  // Held for the whole visit, so re-parenting and immediate object destruction wait instead of
  // shifting the lists being indexed.
  const World::SceneWalk walk(*world_);
  for (size_t i = 0; i < roots_.size(); ++i) Walk(*roots_[i], fn);
}

Object* Scene::FindRoot(std::string_view name) const {
  for (const auto& r : roots_) {
    if (r->Name() == name) return r.get();
  }
  return nullptr;
}

}  // namespace eng
