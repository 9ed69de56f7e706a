// The save store's open/recover path with random bytes as the database file: it opens (moving a bad
// file aside or falling back to memory) and then reads and writes like any store.
#include <fstream>

#include "eng/platform/key_value_store.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  const auto path = fuzz::ScratchFolder() / std::string(eng::KeyValueStore::kDefaultFileName);
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  auto store = eng::KeyValueStore::Open(path);
  if (!store) return 0;
  (void)store.Value().GetString("DataLevel2_0", "");
  if (!store.Value().SetString("probe", "value").Ok()) return 0;
  if (store.Value().GetString("probe", "") != "value") fuzz::Fail("a committed write does not read back");
  return 0;
}
