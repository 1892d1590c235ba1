#pragma once
// Things on the desk: the trap, balloons, roaches and coins. Each mesh stands on y = 0 unless it says
// otherwise; colours are in the vertices.
#include <memory>

#include <glm/vec4.hpp>

#include "engine/render/mesh.h"

namespace art {

// A spiky hazard: a dark hole ringed with warning stripes and steel spikes. `radius` units (about 0.85).
std::shared_ptr<engine::Mesh> MakeTrapMesh(float radius = 0.85f);

// A balloon centred on the origin, `radius` units (about 0.55), with its knot below and a string hanging
// `stringLength` units under the knot.
std::shared_ptr<engine::Mesh> MakeBalloonMesh(glm::vec4 color, float radius = 0.55f, float stringLength = 0.4f);

// A cartoon roach about 0.9 long, facing +z, standing on y = 0.
std::shared_ptr<engine::Mesh> MakeRoachMesh();

// A coin lying flat, centred on the origin: `radius` and `thickness` units (about 0.45 and 0.12).
std::shared_ptr<engine::Mesh> MakeCoinMesh(float radius = 0.45f, float thickness = 0.12f);

}  // namespace art
