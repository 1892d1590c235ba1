#include "sdk/device_services.h"

#include <string>
#include <utility>

#include "engine/log.h"

namespace sdk {

DeviceServices& DeviceServices::Instance() {
  static DeviceServices instance;
  return instance;
}

void DeviceServices::Vibrate(int32_t milliseconds) {
  if (vibrate_) {
    vibrate_(milliseconds);
    return;
  }
  engine::log::Info("Device vibrate " + std::to_string(milliseconds));
}

void DeviceServices::SetVibrateHandler(VibrateHandler handler) { vibrate_ = std::move(handler); }

}  // namespace sdk
