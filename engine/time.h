#pragma once
// Frame timing. Game time is scaled by `timeScale`; real (unscaled) time is not.
#include <cstdint>

namespace engine {

struct Time {
  float timeScale = 1.0f;
  // Seconds of this frame: scaled, and as measured (capped at maximumDeltaTime).
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  // Seconds since the engine started: scaled, and unscaled.
  double time = 0.0;
  double unscaledTime = 0.0;
  int64_t frameCount = 0;
  // Physics steps taken since the engine started (each of fixedDeltaTime game seconds).
  int64_t fixedStepCount = 0;
  // Frames per second the backend paces to; -1 lets it run free.
  int targetFrameRate = -1;
  // Physics step, seconds of game time.
  float fixedDeltaTime = 1.0f / 60.0f;
  float maximumDeltaTime = 1.0f / 3.0f;
};

}  // namespace engine
