// Saving the data folder where files live in memory until saved (the browser keeps them in IndexedDB).
#pragma once

namespace eng {

/// Starts making what was written to the data folder durable: in the browser, a copy to IndexedDB
/// (one at a time; a request while one runs starts another after it); nothing on the desktop, whose
/// files are durable once the store has flushed. Never waits.
void PersistDataFolder();

}  // namespace eng
