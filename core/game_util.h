#pragma once
// Vibration through the studio's device class; on the desktop the device services of sdk/ stand in for it.
#include <cstdint>

#include "sdk/device_services.h"

namespace QuillfenGames {

class GameUtil {
 public:
  // The studio's Android class, whose static "vibrate" this calls on a phone.
  static constexpr const char* AndroidInterfacesClassName = "com.quillfen.gameutil.GameUtil";

  static GameUtil& Instance();

  // The handle to the device class, made in the constructor.
  sdk::DeviceServices& AndroidJavaClassInstance;

  // Vibrates for about `milliseconds` (7 when a dart hits the desk). Device failures propagate.
  void Vibrate(int32_t milliseconds);

 private:
  GameUtil();
};

}  // namespace QuillfenGames
