#pragma once
// A floating score over a dart; it rides on its follow point and turns to the camera.
#include "engine/component.h"
#include "engine/effects/text_mesh.h"
#include "engine/game_object.h"
#include "engine/render/renderables.h"

class MarkLabel : public engine::Component {
 public:
  engine::TextMesh* TextRef = nullptr;
  engine::GameObject* FollowObj = nullptr;

  void Update() override;

 private:
  // The scene's main camera, found once: it lives as long as the label's scene.
  const engine::Camera* camera_ = nullptr;
};
