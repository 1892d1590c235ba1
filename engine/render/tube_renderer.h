#pragma once
// Draws a tube along the Spline it holds: owns the mesh of the MeshRenderer on its object (adds one at its
// first late update when missing) and rebuilds it when the mesh is read (drawn, or through mesh()), only
// when the points, the shape or (for a world-space spline) the object's placement changed since the last
// build. After the first build a rebuild allocates nothing while the shape's counts stay the same.
#include <memory>

#include <glm/mat4x4.hpp>

#include "engine/component.h"
#include "engine/curves/spline.h"
#include "engine/render/mesh.h"
#include "engine/render/tube_mesh.h"

namespace engine {

class TubeRenderer : public Component, private MeshSource {
 public:
  TubeShape shape;
  // The spline's points are world positions (the tube is drawn where they are, wherever the object is);
  // otherwise they are in the object's local space.
  bool worldSpace = false;

  Spline& spline() { return spline_; }
  const Spline& spline() const { return spline_; }
  const Mesh& mesh() {
    Refresh();
    return *mesh_;
  }
  // Builds now if anything changed.
  void Refresh();

  void OnCreate() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void Build();
  void BuildMesh() override { Refresh(); }

  Spline spline_;
  std::shared_ptr<Mesh> mesh_ = std::make_shared<Mesh>();
  bool onRenderer_ = false;
  bool built_ = false;
  uint64_t builtVersion_ = 0;
  TubeShape builtShape_;
  bool builtWorldSpace_ = false;
  glm::mat4 builtPlacement_{1.0f};
};

}  // namespace engine
