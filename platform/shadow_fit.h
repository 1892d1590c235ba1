#pragma once
// Fits a directional light's orthographic shadow volume: across the light, the shadow casters the camera can
// see (within a shadow distance); along it, everything that casts or receives, so no caster is clipped.
#include <limits>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace platform {

struct Box {
  glm::vec3 min{std::numeric_limits<float>::max()};
  glm::vec3 max{std::numeric_limits<float>::lowest()};
  void Add(glm::vec3 p);
  bool Empty() const { return min.x > max.x; }
};

class ShadowFit {
 public:
  // `lightForward`: the direction the light shines, world space.
  explicit ShadowFit(glm::vec3 lightForward);
  // A mesh's local bounds under its local-to-world matrix.
  void AddCaster(glm::vec3 localMin, glm::vec3 localMax, const glm::mat4& model);
  void AddReceiver(glm::vec3 localMin, glm::vec3 localMax, const glm::mat4& model);
  // Keeps the shadowed area to what this camera view-projection (near to its shadow distance) sees.
  void LimitTo(const glm::mat4& cameraViewProjection);
  // False when nothing casts a shadow the camera could see.
  bool Result(glm::mat4& lightViewProjection) const;
  const glm::mat4& lightView() const { return view_; }

 private:
  Box LightBox(glm::vec3 localMin, glm::vec3 localMax, const glm::mat4& model) const;
  glm::mat4 view_;
  Box casters_, everything_, frustum_;
  bool limited_ = false;
};

}  // namespace platform
