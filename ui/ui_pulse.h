#pragma once
// Breathes its object's scale around 1 so a call to action catches the eye. Real time, so it keeps going
// while the game is paused.
#include "engine/component.h"

class UiPulse : public engine::Component {
 public:
  // Largest extra scale (0.06 = 6 % bigger at the peak) and seconds per breath.
  float Amplitude = 0.06f;
  float Period = 1.2f;

  void Update() override;
};
