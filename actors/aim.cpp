/*
 * Pulses the ring's radius in a per-frame coroutine and draws random aiming errors from the radius
 * it has reached. The pulse writes the radius into Circle and GetOffset reads it back from there,
 * so the error follows the ring as shown. Stopping freezes the ring at its size, and the next
 * start goes on from that progress.
 */
#include "actors/aim.h"

#include <glm/geometric.hpp>

#include "engine/engine.h"

void Aim::StartCircleAni() {
  if (!EnableDynamic) return;
  CircleAniCoroutine = StartRoutine(CircleAni());
}

void Aim::StopCircleAni() {
  if (CircleAniCoroutine == 0) return;
  StopRoutine(CircleAniCoroutine);
  CircleAniCoroutine = 0;
}

engine::Routine Aim::CircleAni() {
  float direction = 1.0f;
  while (true) {
    if (CircleAniProgress <= 0.0f) {
      CircleAniProgress = 0.0f;
      direction = 1.0f;
    }
    if (CircleAniProgress >= 1.0f) {
      CircleAniProgress = 1.0f;
      direction = -1.0f;
    }
    const float dt = engine().time().deltaTime;
    // The rate falls from 6 per second at progress 0 to 2 at progress 1, so the ring lingers near
    // its largest size.
    CircleAniProgress += 2.0f * dt * (2.0f * (1.0f - CircleAniProgress) + 1.0f) * direction;
    if (Circle) Circle->SetRadius(CircleSize.x + CircleAniProgress * (CircleSize.y - CircleSize.x));
    co_await engine::NextFrame();
  }
}

float Aim::CircleRadius() const { return Circle ? Circle->Radius() : CircleSize.x; }

glm::vec3 Aim::GetOffset() {
  if (!EnableDynamic) return glm::vec3(0.0f);
  auto& random = engine().random();
  const float r = random.Range(0.0f, CircleRadius());
  const float a = random.Range(-1.0f, 1.0f);
  const float b = random.Range(-1.0f, 1.0f);
  const glm::vec3 direction(a, 0.0f, b);
  const float length = glm::length(direction);
  // A draw of exactly (0, 0) has no direction: no error.
  return length > 0.0f ? direction / length * r : glm::vec3(0.0f);
}
