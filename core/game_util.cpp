/*
 * Passes vibration requests on to the device services, whose instance is bound once, when GameUtil
 * is first used.
 */
#include "core/game_util.h"

namespace QuillfenGames {

GameUtil::GameUtil() : AndroidJavaClassInstance(sdk::DeviceServices::Instance()) {}

GameUtil& GameUtil::Instance() {
  static GameUtil instance;
  return instance;
}

void GameUtil::Vibrate(int32_t milliseconds) { AndroidJavaClassInstance.Vibrate(milliseconds); }

}  // namespace QuillfenGames
