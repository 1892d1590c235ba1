#pragma once
// How this platform keeps the prefs file: the journal mode and what follows each commit.
#include "engine/prefs.h"

namespace platform {

// The desktop's file system keeps every commit by itself: WAL, and nothing more to do (the options stay as
// they are). A browser's build sets a rollback journal and a hook that copies each commit to the browser's
// lasting storage.
void ApplyPrefsStorage(engine::Prefs::OpenOptions& options);

}  // namespace platform
