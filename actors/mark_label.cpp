#include "actors/mark_label.h"

#include "engine/engine.h"

void MarkLabel::Update() {
  // The follow point can go with its dart before the label does.
  if (FollowObj && FollowObj->IsDestroying()) FollowObj = nullptr;
  if (FollowObj) transform().SetPosition(FollowObj->transform().Position());
  if (!camera_) camera_ = engine().FindComponent<engine::Camera>();
  if (!camera_) return;
  const float cameraZ = camera_->transform().Position().z;
  transform().SetEulerAngles({0.0f, cameraZ < transform().Position().z ? 0.0f : 180.0f, 0.0f});
}
