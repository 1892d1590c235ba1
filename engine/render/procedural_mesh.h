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

// Puts a procedural renderer's own mesh on `object`'s MeshRenderer, adding the renderer when there is none
// and `mayAdd` is set; returns whether the mesh is on a renderer. A procedural renderer writes only into
// the mesh it made, never into one the art may share between renderers. Its create callback passes
// `mayAdd` false: adding a component while the engine activates the object's components is not safe, so
// it adds the renderer at its first late update instead.
bool PutMeshOnRenderer(GameObject& object, const std::shared_ptr<Mesh>& mesh, bool mayAdd);

}  // namespace engine
