/*
 * Adds a mesh renderer to an object and returns it, so that callers can go on to set its material;
 * the named form creates the child object first.
 */
#include "art/mesh_objects.h"

namespace art {

engine::MeshRenderer& ShowMesh(engine::GameObject& object, std::shared_ptr<engine::Mesh> mesh) {
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
  renderer.mesh = std::move(mesh);
  return renderer;
}

engine::MeshRenderer& ShowMesh(engine::Engine& engine, std::string name, engine::Transform& parent,
                               std::shared_ptr<engine::Mesh> mesh) {
  return ShowMesh(engine.CreateObject(std::move(name), &parent), std::move(mesh));
}

}  // namespace art
