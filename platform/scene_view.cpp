#include "platform/scene_view.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/renderables.h"
#include "engine/transform.h"

namespace platform {

SceneView ViewOf(const engine::Camera& camera, glm::ivec2 size, float farPlane) {
  SceneView v;
  const engine::Transform& t = camera.transform();
  v.position = t.Position();
  const glm::quat rotation = t.Rotation();
  v.forward = rotation * glm::vec3(0, 0, 1);
  v.right = rotation * glm::vec3(1, 0, 0);
  v.up = rotation * glm::vec3(0, 1, 0);
  // The camera's own axes without scale; flipping z turns "looks along +z" into GL's "looks along -z", and
  // keeps the camera's right on the screen's right.
  const glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), v.position) * glm::mat4_cast(rotation);
  v.view = glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(cameraToWorld);
  v.viewport = glm::max(size, glm::ivec2(1));
  const float aspect = static_cast<float>(v.viewport.x) / static_cast<float>(v.viewport.y);
  const float nearPlane = std::max(camera.nearPlane, 1e-4f);
  const float far = std::max(farPlane > 0.0f ? farPlane : camera.farPlane, nearPlane * 2.0f);
  v.projection = glm::perspective(glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f)), aspect, nearPlane, far);
  v.viewProjection = v.projection * v.view;
  return v;
}

}  // namespace platform
