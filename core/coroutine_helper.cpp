/*
 * Suspends for the given time, then runs the callback, which the routine keeps as its own by-value
 * parameter across the wait.
 */
#include "core/coroutine_helper.h"

namespace QuillfenGames {

engine::Routine CoroutineHelper::CoroutineDelay(float time, std::function<void()> method) {
  co_await engine::Seconds{time};
  method();
}

}  // namespace QuillfenGames
