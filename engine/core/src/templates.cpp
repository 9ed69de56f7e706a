// Template registry and instantiation inside a build, so builders set fields before Awake.
#include "eng/core/templates.h"

#include <map>
#include <memory>

#include "eng/core/log.h"
#include "eng/core/world.h"

namespace eng {
namespace {
// Keeps object templates in a map sorted by path and turns them into live objects. Instantiating
// by path looks the template up, opens a world build, creates and places the root, then runs the
// builder. Components wake when the outermost build closes, which gives the builder time to set
// their fields.
std::map<std::string, std::unique_ptr<Template>, std::less<>>& Registry() {
  static std::map<std::string, std::unique_ptr<Template>, std::less<>> registry;
  return registry;
}

Object* Build(const Template& t, Object* parent, const Vec3* position, const Quat* rotation) {
  World* w = World::Current();
  if (!w) {
    Log::Error("Instantiate: no world is running ({})", t.path);
    return nullptr;
  }
  w->BeginBuild();
  Object* root = CreateObject(t.RootName(), parent);
  if (position) root->GetTransform()->SetPosition(*position);
  if (rotation) root->GetTransform()->SetRotation(*rotation);
  // Taken before the builder and EndBuild run, because an Awake may destroy the root; resolving it
  // afterwards then gives null instead of a dangling pointer.
  const Handle h = root->GetHandle();
  if (t.build) t.build(*root);
  w->EndBuild();
  return static_cast<Object*>(HandleTable::Resolve(h));
}
}  // namespace

std::string Template::RootName() const {
  const size_t slash = path.rfind('/');
  // "enemies/boss" gives "boss"; a path without a slash is used whole.
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

const Template& Templates::Register(std::string path, TemplateBuilder build) {
  // The map copies path as its key, which leaves the argument free to be moved below.
  auto& slot = Registry()[path];
  // Registering a path again overwrites the same Template, so references handed out earlier stay
  // valid and see the new builder.
  if (!slot) slot = std::make_unique<Template>();
  slot->path = std::move(path);
  slot->build = std::move(build);
  return *slot;
}

const Template* Templates::Find(std::string_view path) {
  auto it = Registry().find(path);
  return it == Registry().end() ? nullptr : it->second.get();
}

std::vector<std::string> Templates::Paths() {
  std::vector<std::string> out;
  for (const auto& [path, t] : Registry()) out.push_back(path);
  return out;
}

void Templates::Clear() {
  // Frees the templates, so references from Register and pointers from Find must not be used
  // afterwards.
  Registry().clear();
}

Object* Instantiate(const Template& t, const Vec3& position, const Quat& rotation, Object* parent) {
  return Build(t, parent, &position, &rotation);
}

Object* Instantiate(const Template& t, Object* parent) {
  return Build(t, parent, nullptr, nullptr);
}

Object* Instantiate(std::string_view path, const Vec3& position, const Quat& rotation, Object* parent) {
  const Template* t = Templates::Find(path);
  if (!t) {
    Log::Error("Instantiate: no template at path ({})", path);
    return nullptr;
  }
  return Instantiate(*t, position, rotation, parent);
}

Object* Instantiate(std::string_view path, Object* parent) {
  const Template* t = Templates::Find(path);
  if (!t) {
    Log::Error("Instantiate: no template at path ({})", path);
    return nullptr;
  }
  return Instantiate(*t, parent);
}

}  // namespace eng
