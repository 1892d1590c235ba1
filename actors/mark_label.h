#pragma once
// A floating score over a dart; it rides on its follow point, turns to the camera and takes the colour of
// its dart's side.
#include <array>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/component.h"
#include "engine/component_list.h"
#include "engine/effects/text_mesh.h"
#include "engine/game_object.h"
#include "engine/render/renderables.h"

class Dart;

class MarkLabel : public engine::Component {
 public:
  engine::TextMesh* TextRef = nullptr;
  engine::GameObject* FollowObj = nullptr;
  // The text's colour by the dart's side (0 the player's); scene-set.
  std::array<glm::vec4, 2> SideColors{glm::vec4(1.0f), glm::vec4(1.0f)};

  void OnCreate() override;
  void Update() override;
  void OnDestroy() override;
  // The dart whose point the label follows, or none.
  const Dart* FollowedDart() const { return dart_; }
  // Every label made and not yet destroyed, in creation order.
  static const std::vector<MarkLabel*>& All();

 private:
  // The scene's main camera, found once: it lives as long as the label's scene.
  const engine::Camera* camera_ = nullptr;
  const engine::GameObject* followed_ = nullptr;
  const Dart* dart_ = nullptr;
  static engine::ComponentList<MarkLabel>& Made();
};
