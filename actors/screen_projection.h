#pragma once
// Where a world point shows on the screen through a camera (the engine's cameras look along their forward
// axis, y up, a vertical field of view), and how large a world unit shows at a depth.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/renderables.h"
#include "engine/screen.h"

struct ScreenPoint {
  // Pixels, y up from the bottom-left.
  glm::vec2 pixel{0.0f};
  // Units along the camera's forward axis; at or below 0 the point is behind the camera.
  float depth = 0.0f;
};

ScreenPoint ProjectToScreen(const engine::Camera& camera, const engine::Screen& screen, glm::vec3 world);
// Units that one pixel of the screen's height covers at `depth`.
float UnitsPerPixel(const engine::Camera& camera, const engine::Screen& screen, float depth);
