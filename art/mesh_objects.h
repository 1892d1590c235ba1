#pragma once
// Scene objects that show a mesh: what every art builder makes its visible parts with.
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/render/mesh.h"
#include "engine/render/renderables.h"

namespace art {

// Adds a renderer of `mesh` to `object`.
engine::MeshRenderer& ShowMesh(engine::GameObject& object, std::shared_ptr<engine::Mesh> mesh);
// A new child of `parent` called `name` that shows `mesh`.
engine::MeshRenderer& ShowMesh(engine::Engine& engine, std::string name, engine::Transform& parent,
                               std::shared_ptr<engine::Mesh> mesh);

}  // namespace art
