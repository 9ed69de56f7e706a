// Helper for the kill test: counts up in a store forever, reporting each committed value on stdout.
// Each count is written twice in one transaction ("counter" and "paired"), so a kill between the two
// writes shows if they are ever committed apart.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "eng/platform/key_value_store.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <store file>\n", argv[0]);
    return 2;
  }
  eng::Result<eng::KeyValueStore> opened = eng::KeyValueStore::Open(argv[1]);
  if (!opened || opened.Value().Backing() != eng::StoreBacking::File) return 3;
  eng::KeyValueStore& store = opened.Value();
  for (std::int64_t counter = store.GetInt64("counter", 0) + 1;; ++counter) {
    const eng::Status written = store.WriteTogether([&] {
      (void)store.SetInt64("counter", counter);
      (void)store.SetInt64("paired", counter);
    });
    if (!written) return 4;
    // Only now is the value committed, so only now may it be reported.
    const std::string line = std::to_string(counter) + "\n";
    if (write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return 5;
    // Other traffic between the counter writes, so kills also land in these and in checkpoints.
    if (!store.SetString("label", "value " + line)) return 4;
    if (counter % 200 == 0 && !store.Flush()) return 6;
  }
}
