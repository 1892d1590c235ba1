/*
 * Points an object's MeshRenderer at the given mesh, or returns false and changes nothing, so that
 * the caller can try again later.
 */
#include "engine/render/procedural_mesh.h"

#include "engine/game_object.h"
#include "engine/render/renderables.h"

namespace engine {

bool PutMeshOnRenderer(GameObject& object, const std::shared_ptr<Mesh>& mesh, bool mayAdd) {
  MeshRenderer* renderer = object.GetComponent<MeshRenderer>();
  if (!renderer && !mayAdd) return false;
  if (!renderer) renderer = &object.AddComponent<MeshRenderer>();
  renderer->mesh = mesh;
  return true;
}

}  // namespace engine
