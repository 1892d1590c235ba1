#include "engine/render/procedural_mesh.h"

#include "engine/game_object.h"
#include "engine/render/renderables.h"

namespace engine {

std::shared_ptr<Mesh> AttachOwnMesh(GameObject& object) {
  MeshRenderer* renderer = object.GetComponent<MeshRenderer>();
  if (!renderer) renderer = &object.AddComponent<MeshRenderer>();
  auto mesh = std::make_shared<Mesh>();
  renderer->mesh = mesh;
  return mesh;
}

}  // namespace engine
