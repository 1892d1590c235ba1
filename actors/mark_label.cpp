#include "actors/mark_label.h"

#include "engine/engine.h"
#include "engine/render/renderables.h"

void MarkLabel::Update() {
  // The follow point can go with its dart before the label does.
  if (FollowObj && FollowObj->IsDestroying()) FollowObj = nullptr;
  if (FollowObj) transform().SetPosition(FollowObj->transform().Position());
  const engine::Camera* camera = engine().FindComponent<engine::Camera>();
  if (!camera) return;
  const float cameraZ = camera->transform().Position().z;
  transform().SetEulerAngles({0.0f, cameraZ < transform().Position().z ? 0.0f : 180.0f, 0.0f});
}
