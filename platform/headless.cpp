/*
 * Ticks the engine in a plain loop; a frame that the callback refuses is neither run nor counted.
 */
#include "platform/headless.h"

#include "engine/engine.h"

namespace platform {

int RunHeadless(engine::Engine& engine, int frames, const std::function<bool(int frame)>& beforeFrame) {
  int frame = 0;
  for (; frame < frames; ++frame) {
    if (beforeFrame && !beforeFrame(frame)) break;
    engine.Tick(1.0f / 60.0f);
  }
  return frame;
}

}  // namespace platform
