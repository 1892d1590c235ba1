#pragma once
// Holds the aim's pivot at a set distance from the desk's centre on the line from its thrower (the
// object's parent, which faces the centre), however far back the thrower stands: a drag of the same length
// reaches the same spot of the desk at every level.
#include "engine/component.h"

class AimAnchor : public engine::Component {
 public:
  // Units from the desk's centre; scene-set.
  float DistanceFromCentre = 10.0f;

  void Update() override;
};
