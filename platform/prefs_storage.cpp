/*
 * Leaves the options untouched, so the caller's values stand.
 */
#include "platform/prefs_storage.h"

namespace platform {

void ApplyPrefsStorage(engine::Prefs::OpenOptions&) {}

}  // namespace platform
