/*
 * Moves the camera and eases its field of view once a frame towards goals that two game messages
 * set. Start records the resting field of view, which later offsets build on.
 */
#include "actors/game_camera.h"

#include <cmath>

#include "core/message_system_events.h"
#include "engine/engine.h"

void GameCamera::OnCreate() {
  RegisterEvent<&GameCamera::MakeCameraFollowObj>(MessageSystemEvents::Game::MakeCameraFollowObj);
  RegisterEvent<&GameCamera::SetFieldOfViewOffset>(MessageSystemEvents::Game::SetFieldOfViewOffset);
}

void GameCamera::Start() {
  CameraRef = gameObject().GetComponent<engine::Camera>();
  if (CameraRef) OriginFieldOfView = TargetFieldOfView = CameraRef->fieldOfView;
}

void GameCamera::MakeCameraFollowObj(const EventMessage* msg) {
  FollowObj = msg ? msg->GetParam<engine::GameObject*>() : nullptr;
  // Keeps the distance of this moment, so the camera does not jump when following begins.
  if (FollowObj) FollowOffset = transform().Position() - FollowObj->transform().Position();
}

void GameCamera::SetFieldOfViewOffset(const EventMessage* msg) {
  // Offsets do not add up: from 60, an offset of 10 and then 5 gives 65.
  TargetFieldOfView = OriginFieldOfView + (msg ? msg->GetParam<float>() : 0.0f);
}

void GameCamera::Update() {
  if (FollowObj && FollowObj->IsDestroying()) FollowObj = nullptr;
  if (FollowObj) transform().SetPosition(FollowObj->transform().Position() + FollowOffset);
  if (!CameraRef) return;
  const float gap = TargetFieldOfView - CameraRef->fieldOfView;
  if (std::abs(gap) <= 0.01f) return;
  const float step = FieldOfViewAniSpeed * engine().time().deltaTime;
  // Landing exactly on the target when the step covers the gap prevents swinging around it.
  CameraRef->fieldOfView = step >= std::abs(gap) ? TargetFieldOfView : CameraRef->fieldOfView + std::copysign(step, gap);
}
