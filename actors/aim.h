#pragma once
// The aiming ring on the desk. Its pulsing radius is the human thrower's aiming error.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/component.h"
#include "engine/render/ring_renderer.h"
#include "engine/routine.h"

class Aim : public engine::Component {
 public:
  // When false the ring does not pulse and adds no aiming error.
  bool EnableDynamic = true;
  // The visible ring; scene-set.
  engine::RingRenderer* Circle = nullptr;
  // Smallest (x) and largest (y) ring radius, units; scene-set.
  glm::vec2 CircleSize{0.3f, 1.2f};
  // 0..1 between the smallest and the largest radius; kept between pulses.
  float CircleAniProgress = 0.0f;
  // The running pulse, or 0.
  engine::RoutineId CircleAniCoroutine = 0;

  void StartCircleAni();
  void StopCircleAni();
  // A horizontal error with a length uniform in [0, ring radius]; zero when not dynamic.
  glm::vec3 GetOffset();
  float CircleRadius() const;

 private:
  engine::Routine CircleAni();
};
