#pragma once
// Services of the device the game runs on: vibration, network reachability and opening a link. Each has a
// desktop default that a backend (the browser's, a test's) may replace with a handler of its own.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace sdk {

class DeviceServices {
 public:
  using VibrateHandler = std::function<void(int32_t milliseconds)>;
  using ReachabilityHandler = std::function<bool()>;
  // True when the link was handed to something that opens it.
  using OpenUrlHandler = std::function<bool(const std::string& url)>;

  static DeviceServices& Instance();

  // Vibrates for about `milliseconds` (the game uses 7). Without a handler it logs "Device vibrate 7".
  void Vibrate(int32_t milliseconds);
  // Replaces how vibration is done; an empty handler restores the log line.
  void SetVibrateHandler(VibrateHandler handler);

  // Whether the device can reach a network now: a forced answer when one is set, else the handler's, else
  // whether a network interface other than loopback is up and running with an address. The interface list
  // is read at most once a second (wall clock), so asking every frame is cheap.
  bool IsNetworkReachable();
  void SetReachabilityHandler(ReachabilityHandler handler);
  // Forces the answer (false: offline, as for tests and --offline); none goes back to asking.
  void ForceReachability(std::optional<bool> reachable) { forcedReachability_ = reachable; }

  // Opens an http or https link in the user's browser: the desktop's opener (xdg-open) is started directly,
  // without a shell, with the link as its one argument. Any other scheme, or a link with spaces or control
  // characters, is refused with a log line. False when refused or when the opener could not be started.
  bool OpenUrl(std::string_view url);
  void SetOpenUrlHandler(OpenUrlHandler handler);
  // An http(s) link with a host and no whitespace or control characters.
  static bool IsOpenableUrl(std::string_view url);

 private:
  DeviceServices() = default;
  VibrateHandler vibrate_;
  ReachabilityHandler reachability_;
  OpenUrlHandler openUrl_;
  std::optional<bool> forcedReachability_;
  // Last answer of the interface list and when it was read (ms since 1970, steady clock).
  bool lastReachable_ = false;
  int64_t lastCheckMs_ = -1;
};

}  // namespace sdk
