#pragma once
// The game's way to schedule a step for later: a routine that a component starts and owns.
//   StartRoutine(CoroutineHelper::CoroutineDelay(1.5f, [this] { TurnPlayer(); }));
// The call never happens if the component is destroyed or deactivated first.
#include <functional>

#include "engine/routine.h"

namespace QuillfenGames {

class CoroutineHelper {
 public:
  // Calls `method` once after `time` seconds of game time (stands still while the time scale is 0).
  // A time of 0 still waits for a later frame.
  static engine::Routine CoroutineDelay(float time, std::function<void()> method);
};

}  // namespace QuillfenGames
