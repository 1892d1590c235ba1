// The device as a browser offers it: the Vibration API (where the phone has one), the page's online state,
// and links opened in a new tab.
#include "platform/device_functions.h"

#include <emscripten/emscripten.h>
#include <ifaddrs.h>
#include <spawn.h>

#include <cerrno>

namespace platform {
namespace {

EM_JS(void, deskdarts_vibrate, (int milliseconds), {
  if (navigator.vibrate) navigator.vibrate(milliseconds);
});
EM_JS(int, deskdarts_online, (), { return navigator.onLine ? 1 : 0; });
// Within a tap's user activation, so a popup blocker lets it through.
EM_JS(int, deskdarts_open_url, (const char* url), {
  window.open(UTF8ToString(url), '_blank', 'noopener');
  return 1;
});

}  // namespace

DeviceFunctions PlatformDeviceFunctions() {
  DeviceFunctions f;
  f.vibrate = [](int32_t milliseconds) { deskdarts_vibrate(milliseconds); };
  f.networkReachable = [] { return deskdarts_online() != 0; };
  f.openUrl = [](const std::string& url) { return deskdarts_open_url(url.c_str()) != 0; };
  return f;
}

}  // namespace platform

// The desktop's defaults, which the functions above stand in for: a browser starts no programs (the link
// opener) and shows a page no network interfaces (the reachability check; the C library's own would bring
// in an emulation of sockets to read none).
extern "C" int posix_spawnp(pid_t*, const char*, const posix_spawn_file_actions_t*, const posix_spawnattr_t*,
                            char* const[], char* const[]) {
  return ENOSYS;
}

extern "C" int getifaddrs(ifaddrs** list) {
  *list = nullptr;
  errno = ENOSYS;
  return -1;
}

extern "C" void freeifaddrs(ifaddrs*) {}
