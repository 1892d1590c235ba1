/*
 * Returns every function empty, leaving all device services on their defaults.
 */
#include "platform/device_functions.h"

namespace platform {

DeviceFunctions PlatformDeviceFunctions() { return {}; }

}  // namespace platform
