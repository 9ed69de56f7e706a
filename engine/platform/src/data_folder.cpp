// Data folder resolution and checked child paths.
#include "eng/platform/data_folder.h"

#include <cstdlib>
#include <system_error>

#include "eng/core/log.h"
#include "log_text.h"

namespace eng {
namespace {

// Chooses the root folder for stored data, creates it, and builds checked paths beneath it.
// FromEnvironment gathers the candidate locations, ResolvePath picks one without creating
// anything, and Open creates it and wraps it in a DataFolder. Child and ChildFolder then accept
// only relative names that pass IsSafeChild, so no ".." component can climb out of the root.
constexpr std::string_view kAppFolder = "recess";

// An unset variable and an empty one look the same to ResolvePath, which passes over both.
std::string EnvOrEmpty(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

Error Logged(std::string message) {
  Log::Error("{}", message);
  return Error{std::move(message)};
}

// Creates `path` (with missing parents) unless it already is a folder.
Status EnsureFolder(const std::filesystem::path& path, std::string_view function) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  // Success is judged by what is at the path afterwards, because create_directories also reports
  // no error when it had nothing to create.
  if (ec || !std::filesystem::is_directory(path)) {
    return Logged(fmt::format("{}: cannot create folder ({}: {})", function, path.string(),
                              ec ? ec.message() : "exists and is not a folder"));
  }
  return {};
}

}  // namespace

DataFolderSources DataFolderSources::FromEnvironment(std::string explicitPath) {
  return DataFolderSources{std::move(explicitPath), EnvOrEmpty("XDG_DATA_HOME"), EnvOrEmpty("HOME")};
}

Result<std::filesystem::path> DataFolder::ResolvePath(const DataFolderSources& sources) {
  namespace fs = std::filesystem;
  if (!sources.explicitPath.empty()) {
    std::error_code ec;
    fs::path absolute = fs::absolute(sources.explicitPath, ec);
    if (ec) {
      return Logged(fmt::format("DataFolder::ResolvePath: cannot make the data folder absolute ({}: {})",
                                detail::LogQuoted(sources.explicitPath), ec.message()));
    }
    return absolute.lexically_normal();
  }
  // An empty or relative value is not absolute, so it falls through to the next source.
  // XDG_DATA_HOME=/x gives /x/recess; otherwise HOME=/home/u gives /home/u/.local/share/recess.
  const fs::path xdg(sources.xdgDataHome);
  if (xdg.is_absolute()) return (xdg / kAppFolder).lexically_normal();
  const fs::path home(sources.home);
  if (home.is_absolute()) return (home / ".local/share" / kAppFolder).lexically_normal();
  return Logged(
      "DataFolder::ResolvePath: no data folder (no --data-dir, XDG_DATA_HOME and HOME unset or relative)");
}

Result<DataFolder> DataFolder::Open(const DataFolderSources& sources) {
  namespace fs = std::filesystem;
  Result<fs::path> root = ResolvePath(sources);
  // ResolvePath has already logged the failure, so the text is only passed on.
  if (!root) return Error{root.ErrorText()};
  if (Status made = EnsureFolder(root.Value(), "DataFolder::Open"); !made) return Error{made.ErrorText()};
  Log::Info("DataFolder::Open: data folder {}", root.Value().string());
  return DataFolder(std::move(root).Value());
}

bool DataFolder::IsSafeChild(std::string_view relative) {
  if (relative.empty() || relative.size() > kMaxChildBytes || relative.front() == '/') return false;
  if (relative.find('\0') != std::string_view::npos) return false;
  std::size_t start = 0;
  // The <= lets a trailing slash be seen as an empty last component: for "a/" the second pass
  // starts at 2, equal to the size, and the name is rejected.
  while (start <= relative.size()) {
    std::size_t end = relative.find('/', start);
    if (end == std::string_view::npos) end = relative.size();
    const std::string_view component = relative.substr(start, end - start);
    if (component.empty() || component == "." || component == ".." || component.size() > kMaxComponentBytes) {
      return false;
    }
    start = end + 1;
  }
  return true;
}

Result<std::filesystem::path> DataFolder::Child(std::string_view relative) const {
  if (!IsSafeChild(relative)) {
    std::string message =
        fmt::format("DataFolder::Child: rejected unsafe path ({})", detail::LogQuoted(relative));
    Log::Warning("{}", message);
    return Error{std::move(message)};
  }
  return root_ / std::filesystem::path(relative);
}

Result<std::filesystem::path> DataFolder::ChildFolder(std::string_view relative) const {
  Result<std::filesystem::path> path = Child(relative);
  if (!path) return path;
  if (Status made = EnsureFolder(path.Value(), "DataFolder::ChildFolder"); !made)
    return Error{made.ErrorText()};
  return path;
}

}  // namespace eng
