// The one folder everything the game writes lives under, and safe paths inside it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "eng/core/result.h"

namespace eng {

/// Where the data folder may come from, highest priority first. Empty means "not given".
struct DataFolderSources {
  std::string explicitPath;  ///< `--data-dir`; a relative path is taken from the working directory
  std::string xdgDataHome;   ///< `$XDG_DATA_HOME`; ignored unless absolute (as the XDG rules say)
  std::string home;          ///< `$HOME`; ignored unless absolute

  /// `explicitPath` as given plus the two variables read from this process's environment.
  static DataFolderSources FromEnvironment(std::string explicitPath = {});
};

/// The resolved, existing data folder. Cheap to copy; holds only its path.
///
/// Child paths handed to `Child` are names chosen by the game or read from outside (cache file names
/// built from server data), so they are checked: a child is one or more `/`-separated components,
/// each non-empty, not "." or "..", at most 255 bytes, without NUL; the whole is relative. Anything
/// else is refused with a log line, and nothing outside the folder is ever returned.
class DataFolder {
 public:
  /// Longest accepted child path, in bytes.
  static constexpr std::size_t kMaxChildBytes = 1024;
  /// Longest accepted single component of a child path, in bytes.
  static constexpr std::size_t kMaxComponentBytes = 255;

  /// The folder `sources` name, without touching the disk: `explicitPath` made absolute, else
  /// `xdgDataHome`/recess, else `home`/.local/share/recess. Fails (logged) when none is usable.
  static Result<std::filesystem::path> ResolvePath(const DataFolderSources& sources);

  /// Resolves the folder and creates it (with missing parents). Fails (logged) when no source is
  /// usable, creation fails or the path exists but is not a folder.
  static Result<DataFolder> Open(const DataFolderSources& sources);

  /// Absolute path of the folder.
  const std::filesystem::path& Root() const { return root_; }

  /// `Root()` joined with `relative` after the checks above; nothing is created. Fails (logged with
  /// the rejected text) for an unsafe child.
  Result<std::filesystem::path> Child(std::string_view relative) const;

  /// `Child(relative)` and creates it as a folder (with missing parents) if needed.
  Result<std::filesystem::path> ChildFolder(std::string_view relative) const;

  /// True when `relative` passes the child checks. Does not log.
  static bool IsSafeChild(std::string_view relative);

 private:
  explicit DataFolder(std::filesystem::path root) : root_(std::move(root)) {}

  std::filesystem::path root_;
};

}  // namespace eng
