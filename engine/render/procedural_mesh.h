#pragma once
// Shared helpers of the mesh builders: the triangle winding rule and the mesh a procedural renderer owns.
//
// Winding: every builder orders a triangle (a, b, c) so that cross(b - a, c - a) points along the face's
// outward normal; in our left-handed space that is clockwise seen from the front.
#include <memory>

#include "engine/render/mesh.h"

namespace engine {

class GameObject;
class MeshRenderer;

// Gives `object`'s MeshRenderer (added when missing) a mesh of its own and returns that mesh. A procedural
// renderer writes only into the mesh it made, never into one the art may share between renderers.
std::shared_ptr<Mesh> AttachOwnMesh(GameObject& object);

}  // namespace engine
