/*
 * Setters only store the new shape and mark it dirty; Refresh builds the ring and clears the mark,
 * so several changes in one frame cost one build.
 */
#include "engine/render/ring_renderer.h"

#include "engine/game_object.h"
#include "engine/render/procedural_mesh.h"

namespace engine {

void RingRenderer::OnCreate() {
  onRenderer_ = PutMeshOnRenderer(gameObject(), mesh_, false);
  Refresh();
}

void RingRenderer::SetRadius(float radius) {
  RingShape shape = shape_;
  shape.radius = radius;
  SetShape(shape);
}

void RingRenderer::SetWidth(float width) {
  RingShape shape = shape_;
  shape.width = width;
  SetShape(shape);
}

void RingRenderer::SetShape(const RingShape& shape) {
  // An equal shape leaves the mesh's version alone, which spares a needless upload.
  if (shape == shape_) return;
  shape_ = shape;
  dirty_ = true;
}

void RingRenderer::Refresh() {
  if (!onRenderer_) onRenderer_ = PutMeshOnRenderer(gameObject(), mesh_, true);
  if (!dirty_) return;
  BuildRing(shape_, *mesh_);
  dirty_ = false;
}

}  // namespace engine
