// Settings files parsed with nlohmann/json; every accessor checks the value's type first.
#include "eng/platform/settings_file.h"

#include <nlohmann/json.hpp>

#include <system_error>

#include "eng/core/log.h"
#include "eng/platform/capped_file.h"
#include "eng/platform/json_reader.h"

namespace eng {

struct SettingsFile::Impl {
  nlohmann::json object = nlohmann::json::object();
  bool loaded = false;

  const nlohmann::json* Find(std::string_view key) const {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
  }
};

SettingsFile::SettingsFile() : impl_(std::make_shared<Impl>()) {}
SettingsFile::~SettingsFile() = default;
SettingsFile::SettingsFile(const SettingsFile&) = default;
SettingsFile& SettingsFile::operator=(const SettingsFile&) = default;

SettingsFile SettingsFile::Load(const std::filesystem::path& path, std::string_view what) {
  std::error_code ec;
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
  out.impl_ = std::move(impl);
  return out;
}

bool SettingsFile::Loaded() const { return impl_->loaded; }
bool SettingsFile::Has(std::string_view key) const { return impl_->Find(key) != nullptr; }

std::optional<std::string> SettingsFile::GetString(std::string_view key) const {
  const nlohmann::json* v = impl_->Find(key);
  if (v == nullptr || !v->is_string()) return std::nullopt;
  return v->get<std::string>();
}

std::optional<double> SettingsFile::GetNumber(std::string_view key) const {
  const nlohmann::json* v = impl_->Find(key);
  if (v == nullptr || !v->is_number()) return std::nullopt;
  return v->get<double>();
}

std::optional<bool> SettingsFile::GetBool(std::string_view key) const {
  const nlohmann::json* v = impl_->Find(key);
  if (v == nullptr || !v->is_boolean()) return std::nullopt;
  return v->get<bool>();
}

std::vector<std::string> SettingsFile::GetStringList(std::string_view key) const {
  std::vector<std::string> out;
  const nlohmann::json* v = impl_->Find(key);
  if (v == nullptr || !v->is_array()) return out;
  for (const auto& item : *v) {
    if (item.is_string()) out.push_back(item.get<std::string>());
  }
  return out;
}

SettingsFile SettingsFile::Section(std::string_view key) const {
  const nlohmann::json* v = impl_->Find(key);
  SettingsFile out;
  if (v == nullptr || !v->is_object()) return out;
  auto impl = std::make_shared<Impl>();
  impl->object = *v;
  impl->loaded = true;
  out.impl_ = std::move(impl);
  return out;
}

}  // namespace eng
