/*
 * Swings the scale along a sine of unscaled time; a Period of zero or less leaves the scale alone.
 */
#include "ui/ui_pulse.h"

#include <cmath>
#include <numbers>

#include "engine/engine.h"

void UiPulse::Update() {
  if (Period <= 0.0f) return;
  const double phase = engine().time().unscaledTime / Period * 2.0 * std::numbers::pi;
  // The sine is mapped to 0..1, so an Amplitude of 0.06 gives scales from 1 to 1.06.
  const float s = 1.0f + Amplitude * static_cast<float>(0.5 + 0.5 * std::sin(phase));
  transform().SetLocalScale(glm::vec3(s, s, 1.0f));
}
