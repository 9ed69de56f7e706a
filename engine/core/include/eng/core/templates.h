// Templates: named builders of object trees, found by path and instantiated into the running world.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "eng/core/math.h"
#include "eng/core/object.h"

namespace eng {

/// Fills a freshly created root object (named after the last path segment) with its components and
/// children. Runs inside a build, so Awake of everything it makes runs after it returns.
using TemplateBuilder = std::function<void(Object& root)>;

struct Template {
  std::string path;
  TemplateBuilder build;
  /// The root's name: the last segment of the path.
  std::string RootName() const;
};

/// Process-wide registry of templates by path (e.g. "Popup/PopupDialogCanvas").
class Templates {
 public:
  /// Registers or replaces the template at `path`. Returns the stored template (stable address).
  static const Template& Register(std::string path, TemplateBuilder build);
  /// The template at `path`, or nullptr.
  static const Template* Find(std::string_view path);
  static std::vector<std::string> Paths();
  /// Removes every template (tests).
  static void Clear();
};

/// Builds the template as a new object at world `position`/`rotation`, under `parent` when given
/// (else a root of the scene being loaded or the active scene).
Object* Instantiate(const Template& t, const Vec3& position, const Quat& rotation, Object* parent = nullptr);
/// Builds the template under `parent` with an identity local placement.
Object* Instantiate(const Template& t, Object* parent = nullptr);
/// By path; logs and returns nullptr when no template has this path.
Object* Instantiate(std::string_view path, const Vec3& position, const Quat& rotation,
                    Object* parent = nullptr);
Object* Instantiate(std::string_view path, Object* parent = nullptr);

}  // namespace eng
