/*
 * Scales a dialog's panel in and out. Update spots a new showing by a gap in the frame numbers and
 * restarts the entrance, while Close just notes the time and leaves the shrinking and hiding to
 * later updates.
 */
#include "ui/dialog_pop.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"

namespace {

// Ease out with a small overshoot, 0 -> 1.
float OutBack(float t) {
  constexpr float c = 1.4f;
  const float u = t - 1.0f;
  // At t = 0 this gives 1 - 2.4 + 1.4 = 0, and at t = 1 it gives 1.
  return 1.0f + (c + 1.0f) * u * u * u + c * u * u;
}

}  // namespace

void DialogPop::Update() {
  const auto& time = engine().time();
  if (time.frameCount != lastFrame_ + 1) {
    enterStart_ = time.unscaledTime;
    exitStart_ = -1.0;
  }
  lastFrame_ = time.frameCount;
  if (!Panel) return;
  float scale = 1.0f;
  if (exitStart_ >= 0.0) {
    const float t = std::min(1.0f, static_cast<float>((time.unscaledTime - exitStart_) / ExitSeconds));
    scale = 1.0f + (SmallScale - 1.0f) * t;
    if (t >= 1.0f) {
      // Full size is restored before hiding, so the panel is not left small.
      Panel->transform().SetLocalScale(glm::vec3(1.0f));
      gameObject().SetActive(false);
      return;
    }
  } else if (EnterSeconds > 0.0f) {
    const float t = std::min(1.0f, static_cast<float>((time.unscaledTime - enterStart_) / EnterSeconds));
    scale = SmallScale + (1.0f - SmallScale) * OutBack(t);
  }
  Panel->transform().SetLocalScale(glm::vec3(scale, scale, 1.0f));
}

void DialogPop::Close() {
  // Already leaving: a second tap does not start the exit again.
  if (!gameObject().ActiveInHierarchy() || exitStart_ >= 0.0) return;
  exitStart_ = engine().time().unscaledTime;
}
