// Settings files parsed with nlohmann/json; every accessor checks the value's type first.
#include "eng/platform/settings_file.h"

#include <nlohmann/json.hpp>

#include <string>
#include <system_error>

#include <fmt/format.h>

#include "eng/core/log.h"
#include "eng/platform/capped_file.h"
#include "eng/platform/json_reader.h"

namespace eng {

// Reads settings from a JSON object and answers typed questions about them, leaving defaults to
// the caller. Load reads the file and passes its text to Parse, which builds an Impl; the getters
// then look keys up through FindKind. A missing file, unreadable text, an absent key or a value of
// the wrong kind all end as an empty answer rather than an exception. Copies share one Impl, which
// is filled before it is handed over and not changed afterwards.
struct SettingsFile::Impl {
  nlohmann::json object = nlohmann::json::object();
  bool loaded = false;
  std::string what;

  const nlohmann::json* Find(std::string_view key) const {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
  }
  /// The value at `key` when it is of the wanted kind; a value of another kind is said once per read.
  template <typename IsKind>
  const nlohmann::json* FindKind(std::string_view key, IsKind isKind, std::string_view kind) const {
    const nlohmann::json* v = Find(key);
    // An absent key and a value of the right kind both return without a message; only a wrong kind
    // goes on to the warning.
    if (v == nullptr || isKind(*v)) return v;
    Log::Warning("SettingsFile: \"{}\" in the {} is not {}; using its default", key, what, kind);
    return nullptr;
  }
};

// Starts with an empty, unloaded Impl, so the accessors can use impl_ without a null check.
SettingsFile::SettingsFile() : impl_(std::make_shared<Impl>()) {}
SettingsFile::~SettingsFile() = default;
SettingsFile::SettingsFile(const SettingsFile&) = default;
SettingsFile& SettingsFile::operator=(const SettingsFile&) = default;

SettingsFile SettingsFile::Load(const std::filesystem::path& path, std::string_view what) {
  std::error_code ec;
  // With the error code overload a failed lookup does not throw; it counts as a missing file.
  if (!std::filesystem::exists(path, ec)) {
    Log::Info("SettingsFile::Load: no {} file; using defaults", what);
    return {};
  }
  const auto text = ReadCappedFile(path, what);
  if (!text) {
    Log::Error("SettingsFile::Load: cannot read the {} file; using defaults", what);
    return {};
  }
  return Parse(*text, what);
}

SettingsFile SettingsFile::Parse(std::string_view text, std::string_view what) {
  auto parsed = ParseJsonObject(text, what);
  SettingsFile out;
  if (!parsed) {
    Log::Error("SettingsFile::Parse: the {} are not a JSON object; using defaults", what);
    return out;
  }
  auto impl = std::make_shared<Impl>();
  impl->object = std::move(*parsed);
  impl->loaded = true;
  impl->what = what;
  out.impl_ = std::move(impl);
  return out;
}

// True for an empty object that parsed correctly, false when defaults stand in for a missing or
// broken file.
bool SettingsFile::Loaded() const {
  return impl_->loaded;
}
// Looks at presence alone: a key holding null or a value of an unexpected kind still counts.
bool SettingsFile::Has(std::string_view key) const {
  return impl_->Find(key) != nullptr;
}

std::optional<std::string> SettingsFile::GetString(std::string_view key) const {
  const nlohmann::json* v = impl_->FindKind(
      key, [](const auto& j) { return j.is_string(); }, "a text");
  if (v == nullptr) return std::nullopt;
  return v->get<std::string>();
}

// Accepts integers as well as fractions; both come back as double, so 3 reads as 3.0.
std::optional<double> SettingsFile::GetNumber(std::string_view key) const {
  const nlohmann::json* v = impl_->FindKind(
      key, [](const auto& j) { return j.is_number(); }, "a number");
  if (v == nullptr) return std::nullopt;
  return v->get<double>();
}

std::optional<bool> SettingsFile::GetBool(std::string_view key) const {
  const nlohmann::json* v = impl_->FindKind(
      key, [](const auto& j) { return j.is_boolean(); }, "true or false");
  if (v == nullptr) return std::nullopt;
  return v->get<bool>();
}

std::vector<std::string> SettingsFile::GetStringList(std::string_view key) const {
  std::vector<std::string> out;
  const nlohmann::json* v = impl_->FindKind(
      key, [](const auto& j) { return j.is_array(); }, "a list");
  if (v == nullptr) return out;
  for (const auto& item : *v) {
    // Items that are not texts are left out without a warning: ["a", 3, "b"] gives "a" and "b".
    if (item.is_string()) out.push_back(item.get<std::string>());
  }
  return out;
}

SettingsFile SettingsFile::Section(std::string_view key) const {
  const nlohmann::json* v = impl_->FindKind(
      key, [](const auto& j) { return j.is_object(); }, "a group of settings");
  SettingsFile out;
  if (v == nullptr) return out;
  auto impl = std::make_shared<Impl>();
  // A deep copy, so the section stays usable after the parent is gone.
  impl->object = *v;
  impl->loaded = true;
  // Nested sections build up a readable trail for warnings: key "audio" in "settings" becomes
  // "audio" section of the settings.
  impl->what = fmt::format("\"{}\" section of the {}", key, impl_->what);
  out.impl_ = std::move(impl);
  return out;
}

}  // namespace eng
