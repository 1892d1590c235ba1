/*
 * Offsets along the camera's right and up axes are divided by the view's half-extent at that
 * depth, then mapped from -1..1 to pixels.
 */
#include "actors/screen_projection.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/transform.h"

ScreenPoint ProjectToScreen(const engine::Camera& camera, const engine::Screen& screen, glm::vec3 world) {
  const auto& t = camera.transform();
  const glm::vec3 d = world - t.Position();
  const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
  const float tanHalf = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
  const float depth = glm::dot(d, t.Forward());
  // Keeps the divisions finite at or behind the camera; the returned depth stays unclamped so
  // callers can tell.
  const float z = std::max(depth, 1e-3f);
  const float ndcX = glm::dot(d, t.Right()) / (z * tanHalf * w / h);
  const float ndcY = glm::dot(d, t.Up()) / (z * tanHalf);
  return {{(ndcX + 1.0f) * 0.5f * w, (ndcY + 1.0f) * 0.5f * h}, depth};
}

float UnitsPerPixel(const engine::Camera& camera, const engine::Screen& screen, float depth) {
  const float tanHalf = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
  // A 90 degree view at depth 10 on 1000 pixels gives 2 * 10 * 1 / 1000 = 0.02.
  return 2.0f * std::max(depth, 1e-3f) * tanHalf / static_cast<float>(std::max(screen.height, 1));
}
