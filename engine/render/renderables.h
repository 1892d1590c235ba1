#pragma once
// Components the renderer draws: meshes with materials, the camera and the light.
#include <memory>
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/component.h"
#include "engine/render/mesh.h"

namespace engine {

struct Material {
  glm::vec4 color{1.0f};
  // A picture from Resources, or empty.
  std::string texture;
  bool transparent = false;
  bool unlit = false;
  bool castShadow = true;
};

class MeshRenderer : public Component {
 public:
  std::shared_ptr<Mesh> mesh;
  Material material;
  bool visible = true;
};

class Camera : public Component {
 public:
  // Vertical field of view, degrees.
  float fieldOfView = 60.0f;
  float nearPlane = 0.1f;
  float farPlane = 500.0f;
  glm::vec4 clearColor{0.55f, 0.78f, 0.95f, 1.0f};
};

class Light : public Component {
 public:
  // Shines along the object's forward axis.
  glm::vec3 color{1.0f};
  float intensity = 1.0f;
  glm::vec3 ambient{0.45f, 0.47f, 0.52f};
};

}  // namespace engine
