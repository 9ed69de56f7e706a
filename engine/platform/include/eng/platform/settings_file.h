// Settings files: a JSON object of named values read once, with typed reads that never fail loudly.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// A read-only JSON object loaded from a file. A missing file gives an empty settings object (logged
/// once at info level); a file that is not a JSON object gives an empty one with an error line. Reads
/// of a missing key, or of a value of another type, give nothing. Values are never logged. Cheap to
/// copy (shares the parsed document).
class SettingsFile {
 public:
  SettingsFile();
  ~SettingsFile();
  SettingsFile(const SettingsFile&);
  SettingsFile& operator=(const SettingsFile&);

  /// Reads `path` as described above; `what` names the file in log lines ("identity settings").
  static SettingsFile Load(const std::filesystem::path& path, std::string_view what);
  /// Parses `text` (a JSON object); anything else gives an empty object with an error line.
  static SettingsFile Parse(std::string_view text, std::string_view what);

  /// True when a JSON object was read (possibly empty).
  bool Loaded() const;
  bool Has(std::string_view key) const;
  /// A text value.
  std::optional<std::string> GetString(std::string_view key) const;
  /// A number value.
  std::optional<double> GetNumber(std::string_view key) const;
  /// A true/false value.
  std::optional<bool> GetBool(std::string_view key) const;
  /// The text items of an array value (other items are skipped); empty when absent.
  std::vector<std::string> GetStringList(std::string_view key) const;
  /// A nested object as its own settings; empty when absent or not an object.
  SettingsFile Section(std::string_view key) const;

 private:
  struct Impl;
  std::shared_ptr<const Impl> impl_;
};

}  // namespace eng
