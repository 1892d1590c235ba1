/*
 * Tells callers in the browser's build that no thread can start.
 */
#include "platform/threads.h"

namespace platform {

bool CanStartThreads() { return false; }

}  // namespace platform
