// The browser's data folder is an IndexedDB file system mounted by the page (web/index.html), which
// also copies it out every few seconds and when the tab is hidden; this asks for a copy now.
#include <emscripten/emscripten.h>

#include "eng/platform/storage_sync.h"

namespace eng {

void PersistDataFolder() {
  EM_ASM({
    if (Module.recessPersist) Module.recessPersist();
  });
}

}  // namespace eng
