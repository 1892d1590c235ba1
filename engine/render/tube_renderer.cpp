/*
 * Registers the component as its mesh's source, so a reader's Prepare comes through BuildMesh to
 * Refresh, which compares the inputs with those recorded by the last Build. LateUpdate only
 * attaches the mesh and builds nothing.
 */
#include "engine/render/tube_renderer.h"

#include <glm/matrix.hpp>

#include "engine/game_object.h"
#include "engine/render/procedural_mesh.h"
#include "engine/transform.h"

namespace engine {

void TubeRenderer::OnCreate() {
  mesh_->source = this;
  onRenderer_ = PutMeshOnRenderer(gameObject(), mesh_, false);
}

void TubeRenderer::LateUpdate() {
  if (!onRenderer_) onRenderer_ = PutMeshOnRenderer(gameObject(), mesh_, true);
}

// The renderer that shares the mesh may outlive this component for the rest of the frame.
void TubeRenderer::OnDestroy() { mesh_->source = nullptr; }

void TubeRenderer::Refresh() {
  if (!built_ || spline_.Version() != builtVersion_ || shape != builtShape_ ||
      worldSpace != builtWorldSpace_ || (worldSpace && transform().LocalToWorld() != builtPlacement_))
    Build();
}

void TubeRenderer::Build() {
  builtPlacement_ = worldSpace ? transform().LocalToWorld() : glm::mat4(1.0f);
  // The inverse takes world points into the object's local space, which is why a move of the
  // object forces a rebuild in world-space mode.
  BuildTube(spline_, shape, *mesh_, worldSpace ? glm::inverse(builtPlacement_) : glm::mat4(1.0f));
  built_ = true;
  builtVersion_ = spline_.Version();
  builtShape_ = shape;
  builtWorldSpace_ = worldSpace;
}

}  // namespace engine
