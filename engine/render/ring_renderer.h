#pragma once
// Draws a RingMesh whose radius and width can change at run time: owns the mesh of the MeshRenderer on its
// object (adds one at its first late update when missing) and rebuilds it in late update after a change.
#include <memory>

#include "engine/component.h"
#include "engine/render/mesh.h"
#include "engine/render/ring_mesh.h"

namespace engine {

class RingRenderer : public Component {
 public:
  // Centre-line radius, units. Reads back at once; the mesh follows in this frame's late update.
  void SetRadius(float radius);
  float Radius() const { return shape_.radius; }
  // Band width, units.
  void SetWidth(float width);
  float Width() const { return shape_.width; }
  void SetShape(const RingShape& shape);
  const RingShape& Shape() const { return shape_; }

  const Mesh& mesh() const { return *mesh_; }
  // Builds now if anything changed; late update calls it every frame.
  void Refresh();

  void OnCreate() override;
  void LateUpdate() override { Refresh(); }

 private:
  RingShape shape_;
  std::shared_ptr<Mesh> mesh_ = std::make_shared<Mesh>();
  bool onRenderer_ = false;
  bool dirty_ = true;
};

}  // namespace engine
