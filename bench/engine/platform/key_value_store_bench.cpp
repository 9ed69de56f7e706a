// Latency of one committed store write (and of a read and a flush), printed as median, p99 and max.
//
// Usage: bench_key_value_store [folder] [writes]; the store is created in a fresh temporary folder
// inside `folder` (default: the system temp folder) and removed afterwards.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "eng/platform/key_value_store.h"

namespace {

using Clock = std::chrono::steady_clock;

// Opens a file-backed store in a new temporary folder and measures its calls one at a time. Time
// collects one duration per call, Summarise reduces the list to three figures and Print writes
// them as a row. The measured operations also add to a shared failure count, which decides the
// exit status at the end. The passes run in order on the same store, so later ones work on rows
// that earlier ones wrote.
struct Summary {
  double medianUs;
  double p99Us;
  double maxUs;
};

// Takes a copy because it sorts. The rank is cut down to a whole index: with 20000 samples p99 is
// 0.99 * 19999 = 19799.01, so element 19799. The list must not be empty, since size() - 1 would
// wrap around.
Summary Summarise(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  auto at = [&](double q) {
    return samples[static_cast<std::size_t>(q * static_cast<double>(samples.size() - 1))];
  };
  return {at(0.5), at(0.99), samples.back()};
}

// Times `count` calls of `operation(i)`, each on its own, in microseconds.
std::vector<double> Time(int count, const std::function<void(int)>& operation) {
  std::vector<double> samples;
  samples.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const Clock::time_point start = Clock::now();
    operation(i);
    samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  return samples;
}

void Print(const char* what, int count, const Summary& s) {
  std::printf("%-34s n=%-6d median %8.1f us   p99 %8.1f us   max %8.1f us\n", what, count, s.medianUs,
              s.p99Us, s.maxUs);
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  const fs::path base = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path();
  // Text that is not a number becomes 0 and is raised to 100, which also keeps writes / 4 at 25 or
  // more for the string pass.
  const int writes = argc > 2 ? std::max(100, std::atoi(argv[2])) : 20000;
  // mkdtemp overwrites the X characters in place, so it needs a writable string, and the real
  // folder name can be read only after the call.
  std::string pattern = (base / "recess-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    std::fprintf(stderr, "cannot create a folder in %s\n", base.c_str());
    return 1;
  }
  const fs::path dir = pattern;
  int failures = 0;
  {
    // The result owns the store and lives in this inner block, so the store is destroyed before
    // the folder is deleted below.
    eng::Result<eng::KeyValueStore> opened = eng::KeyValueStore::Open(dir / "settings.db");
    // Any other backing would give timings that say nothing about writing to a file.
    if (!opened || opened.Value().Backing() != eng::StoreBacking::File) {
      std::fprintf(stderr, "cannot open a file store in %s\n", dir.c_str());
      return 1;
    }
    eng::KeyValueStore& store = opened.Value();
    // About as many keys as the game keeps, so rows are replaced rather than only appended.
    std::vector<std::string> keys;
    std::vector<std::string> textKeys;
    for (int i = 0; i < 64; ++i) {
      keys.push_back("DataNumberWatchVideoSkin" + std::to_string(i));
      textKeys.push_back("TamberPromoJsonCache" + std::to_string(i));
    }
    auto key = [&](int i) -> const std::string& { return keys[static_cast<std::size_t>(i) % keys.size()]; };
    auto textKey = [&](int i) -> const std::string& {
      return textKeys[static_cast<std::size_t>(i) % keys.size()];
    };

    std::printf("store: %s (WAL, synchronous=NORMAL)\n", (dir / "settings.db").c_str());
    // 500 writes go round the 64 keys more than seven times, so the measured pass below replaces
    // existing rows.
    Time(500, [&](int i) { failures += store.SetInt(key(i), i).Ok() ? 0 : 1; });  // warm-up
    Print("SetInt (one committed write)", writes,
          Summarise(Time(writes, [&](int i) { failures += store.SetInt(key(i), i).Ok() ? 0 : 1; })));
    const std::string json(300, 'j');
    Print("SetString 300 bytes", writes / 4, Summarise(Time(writes / 4, [&](int i) {
            failures += store.SetString(textKey(i), json).Ok() ? 0 : 1;
          })));
    // Writing each value to a volatile keeps the reads from being optimised away.
    volatile int sink = 0;
    Print("GetInt", writes, Summarise(Time(writes, [&](int i) { sink = sink + store.GetInt(key(i), 0); })));
    std::vector<double> flushes;
    for (int round = 0; round < 50; ++round) {
      for (int j = 0; j < 100; ++j) failures += store.SetInt(key(j), round).Ok() ? 0 : 1;
      // A count of 1 times the flush alone and leaves out the 100 writes before it.
      const std::vector<double> one = Time(1, [&](int) { failures += store.Flush().Ok() ? 0 : 1; });
      flushes.push_back(one.front());
    }
    Print("Flush (after 100 writes each)", 50, Summarise(flushes));
  }
  std::error_code ec;
  // The error_code overload reports a failed delete without throwing, so the result lines below
  // are still printed.
  fs::remove_all(dir, ec);
  if (failures > 0) std::printf("failed writes: %d\n", failures);
  std::printf("targets: one committed write median <= 50 us, p99 <= 1000 us\n");
  return failures > 0 ? 1 : 0;
}
