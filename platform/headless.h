#pragma once
// The headless backend: frames of exactly 1/60 s, no input unless a driver gives it, nothing drawn.
#include <functional>

namespace engine {
class Engine;
}

namespace platform {

// Runs `frames` frames; `beforeFrame`, when set, can report input or stop the run by returning false.
// Returns the number of frames run.
int RunHeadless(engine::Engine& engine, int frames, const std::function<bool(int frame)>& beforeFrame = {});

}  // namespace platform
