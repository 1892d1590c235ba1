#pragma once
// A ring on the desk round its centre through the dart nearest the centre, in that dart's side's colour:
// every other dart lies outside it, so which dart earned the closest dart's marks, and why, reads at a
// glance. When the nearest dart changes the ring grows out to it from the centre.
#include <array>

#include <glm/vec4.hpp>

#include "engine/component.h"
#include "engine/render/renderables.h"
#include "engine/render/ring_renderer.h"

class Dart;

class ClosenessRing : public engine::Component {
 public:
  // Scene-set: the ring, its renderer, the colours by side (0 the player's) and how long it takes to grow.
  engine::RingRenderer* Circle = nullptr;
  engine::MeshRenderer* Renderer = nullptr;
  std::array<glm::vec4, 2> SideColors{glm::vec4(1.0f), glm::vec4(1.0f)};
  float GrowSeconds = 0.4f;

  // Rings `nearest` from now on; none hides the ring.
  void Show(const Dart* nearest);
  const Dart* Nearest() const { return nearest_; }
  // Units from the centre the ring is drawn at now.
  float ShownRadius() const;

  void Update() override;

 private:
  const Dart* nearest_ = nullptr;
  float grown_ = 1.0f;
};
