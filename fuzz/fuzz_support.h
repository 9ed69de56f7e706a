// Small helpers shared by the fuzz targets: quiet logging, the input as text, a scratch folder.
#pragma once

#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "eng/core/log.h"

namespace fuzz {

/// Log lines for bad input are expected by the thousand; keep them out of the fuzzer's output.
inline void QuietLog() {
  static const bool once = [] {
    eng::Log::SetEnabled(false);
    return true;
  }();
  (void)once;
}

inline std::string AsText(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

/// Stops the run with a message libFuzzer records as a crash, with the input that caused it.
[[noreturn]] inline void Fail(std::string_view what) {
  std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()), what.data());
  std::abort();
}

/// A folder of this process's own, emptied for each input.
inline std::filesystem::path ScratchFolder() {
  static const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("recess-fuzz-" + std::to_string(::getpid()));
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
  std::filesystem::create_directories(root, ec);
  return root;
}

}  // namespace fuzz
