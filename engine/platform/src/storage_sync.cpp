// The desktop's files are durable once written and flushed: nothing to do.
#include "eng/platform/storage_sync.h"

namespace eng {

void PersistDataFolder() {}

}  // namespace eng
