#pragma once
// What this platform does for the game's device services (sdk/device_services.h) instead of their desktop
// defaults: vibrating, telling whether a network is reachable, opening a link. An empty function keeps the
// default. The desktop keeps every default; a browser answers each one itself.
#include <cstdint>
#include <functional>
#include <string>

namespace platform {

struct DeviceFunctions {
  std::function<void(int32_t milliseconds)> vibrate;
  std::function<bool()> networkReachable;
  // True when the link was handed to something that opens it.
  std::function<bool(const std::string& url)> openUrl;
};

DeviceFunctions PlatformDeviceFunctions();

}  // namespace platform
