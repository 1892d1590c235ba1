// Prefs in a browser: the file lives in the page's memory file system (platform/web/pre.js loads it from
// IndexedDB before main runs). The memory file system has no shared memory for WAL, so the journal is a
// rollback journal; after each commit the page copies the file back to IndexedDB.
#include "platform/prefs_storage.h"

#include <emscripten/emscripten.h>

namespace platform {
namespace {

EM_JS(void, deskdarts_prefs_committed, (), { Module.deskdartsPrefsCommitted(); });

}  // namespace

void ApplyPrefsStorage(engine::Prefs::OpenOptions& options) {
  options.journalMode = "DELETE";
  options.committed = deskdarts_prefs_committed;
}

}  // namespace platform
