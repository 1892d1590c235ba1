#pragma once
// A camera marker in world space that steps back as its thrower does: it keeps `Offset` from the point of
// the centre line level with the thrower (x 0, y 0, the thrower's z) and looks at `LookAt`, which follows
// the thrower's steps back by the share `LookFollow`. The view stays centred on the desk, with the thrower
// and the whole desk in it, however far the level puts the throwers.
#include <optional>

#include <glm/vec3.hpp>

#include "engine/component.h"
#include "engine/transform.h"

class ThrowerDepthMarker : public engine::Component {
 public:
  // Scene-set.
  const engine::Transform* Thrower = nullptr;
  glm::vec3 Offset{0.0f};
  glm::vec3 LookAt{0.0f};
  float LookFollow = 0.0f;
  // Put here on the first frame, when the level has placed the throwers: the view of the start screen.
  engine::Transform* StartView = nullptr;

  void Update() override;
  // Places the marker now (also done every frame); the first call takes the thrower's place as where its
  // steps back are counted from.
  void Place();

 private:
  std::optional<float> startZ_;
};
