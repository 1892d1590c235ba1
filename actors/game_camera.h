#pragma once
// The main camera's behaviour: riding along with an object, and easing the field of view to a target.
#include <glm/vec3.hpp>

#include "core/message_system_behaviour.h"
#include "engine/game_object.h"
#include "engine/render/renderables.h"

class GameCamera : public MessageSystemBehaviour {
 public:
  engine::Camera* CameraRef = nullptr;
  // Degrees of field of view per second.
  static constexpr float FieldOfViewAniSpeed = 50.0f;
  engine::GameObject* FollowObj = nullptr;
  glm::vec3 FollowOffset{0.0f};
  float OriginFieldOfView = 0.0f;
  float TargetFieldOfView = 0.0f;

  void OnCreate() override;
  void Start() override;
  void Update() override;

  void MakeCameraFollowObj(const EventMessage* msg);
  void SetFieldOfViewOffset(const EventMessage* msg);
};
