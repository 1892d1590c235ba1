#pragma once
// Gives the main camera this scenery's sky colour when the scenery is first shown (the level controller
// shows one scenery per load).
#include <glm/vec4.hpp>

#include "engine/component.h"

namespace scenes {

class SkyColor : public engine::Component {
 public:
  glm::vec4 Color{0.55f, 0.78f, 0.95f, 1.0f};
  void OnCreate() override;
};

}  // namespace scenes
