#pragma once
// The camera's matrices for a frame, in the GL convention (the engine's cameras look along +z, GL's along -z).
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Camera;
}

namespace platform {

struct SceneView {
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::mat4 viewProjection{1.0f};
  glm::vec3 position{0.0f};
  glm::vec3 forward{0.0f, 0.0f, 1.0f};
  glm::vec3 right{1.0f, 0.0f, 0.0f};
  glm::vec3 up{0.0f, 1.0f, 0.0f};
  glm::ivec2 viewport{1, 1};
};

// The view of `camera` onto a viewport of `size` pixels; `farPlane` below 0 keeps the camera's own.
SceneView ViewOf(const engine::Camera& camera, glm::ivec2 size, float farPlane = -1.0f);

}  // namespace platform
