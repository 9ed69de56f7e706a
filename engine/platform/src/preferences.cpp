// The installed settings store and its in-memory stand-in.
#include "eng/platform/preferences.h"

#include <cstdlib>

#include "eng/core/log.h"

namespace eng {
namespace {
// Hands out the installed settings store, or an in-memory one created at the first Store call that
// finds none installed. The installed store is only borrowed, and values written to the fallback
// are not carried over by a later Install.
KeyValueStore* gInstalled = nullptr;

KeyValueStore& Fallback() {
  static KeyValueStore* store = [] {
    Log::Warning("Preferences::Store: no settings store installed, values will not persist");
    auto opened = KeyValueStore::OpenInMemory();
    if (!opened) {
      Log::Error("Preferences::Store: no in-memory store either ({})", opened.ErrorText());
      std::abort();
    }
    // Never deleted, so the reference stays valid even during static destruction.
    return new KeyValueStore(std::move(opened).Value());
  }();
  return *store;
}
}  // namespace

void Preferences::Install(KeyValueStore* store) {
  gInstalled = store;
}
KeyValueStore& Preferences::Store() {
  return gInstalled ? *gInstalled : Fallback();
}
bool Preferences::Installed() {
  return gInstalled != nullptr;
}

}  // namespace eng
