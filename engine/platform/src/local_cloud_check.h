// Shared by the readiness checks of the cloud-services stand-in (a worker thread on the desktop, the
// main thread's queue in the browser).
#pragma once

#include <filesystem>

namespace eng::detail {

/// True when a file can be written in `root` (the stand-in's "dependencies": its data folder).
bool FolderTakesWrites(const std::filesystem::path& root);

}  // namespace eng::detail
