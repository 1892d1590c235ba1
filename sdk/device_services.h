#pragma once
// Services of the device the game runs on. On the desktop vibration is a log line until a backend
// (a controller rumble, the browser's vibration) installs its own handler.
#include <cstdint>
#include <functional>

namespace sdk {

class DeviceServices {
 public:
  using VibrateHandler = std::function<void(int32_t milliseconds)>;

  static DeviceServices& Instance();

  // Vibrates for about `milliseconds` (the game uses 7). Without a handler it logs "Device vibrate 7".
  void Vibrate(int32_t milliseconds);
  // Replaces how vibration is done; an empty handler restores the log line.
  void SetVibrateHandler(VibrateHandler handler);

 private:
  DeviceServices() = default;
  VibrateHandler vibrate_;
};

}  // namespace sdk
