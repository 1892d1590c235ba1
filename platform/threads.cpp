/*
 * Answers yes unconditionally, so callers may start their own threads.
 */
#include "platform/threads.h"

namespace platform {

bool CanStartThreads() { return true; }

}  // namespace platform
