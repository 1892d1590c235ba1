/*
 * Update places the marker, then hands its pose to StartView once.
 */
#include "actors/thrower_depth_marker.h"

void ThrowerDepthMarker::Update() {
  Place();
  if (!StartView) return;
  StartView->SetPosition(transform().Position());
  StartView->SetRotation(transform().Rotation());
  StartView = nullptr;
}

void ThrowerDepthMarker::Place() {
  if (!Thrower) return;
  const float z = Thrower->Position().z;
  if (!startZ_) startZ_ = z;
  transform().SetPosition(glm::vec3(0.0f, 0.0f, z) + Offset);
  // With LookFollow 0.5, a thrower moved from z -4 to -6 shifts the look point by -1.
  transform().LookAt(LookAt + glm::vec3(0.0f, 0.0f, (z - *startZ_) * LookFollow));
}
