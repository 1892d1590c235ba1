#pragma once
// Low-poly pieces the environments are made of, each appended at `at` (its foot on the ground) into a
// merged mesh: `lit` for shaded parts, `glow` for parts that shine by themselves (drawn unlit).
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/mesh.h"

namespace art::scenery {

// A round-crowned tree `height` units tall.
void Tree(engine::Mesh& lit, glm::vec3 at, float height, glm::vec4 crown);
// A snowy pine of stacked cones.
void Pine(engine::Mesh& lit, glm::vec3 at, float height, bool snowy);
// A palm leaning by `leanDegrees` towards `yawDegrees`.
void Palm(engine::Mesh& lit, glm::vec3 at, float height, float yawDegrees, float leanDegrees);
void Bush(engine::Mesh& lit, glm::vec3 at, float radius, glm::vec4 color);
// A tuft of flowers of one colour.
void Flowers(engine::Mesh& lit, glm::vec3 at, glm::vec4 petals);
// A picket fence of `pickets` along +x.
void Fence(engine::Mesh& lit, glm::vec3 at, int pickets);
void Rock(engine::Mesh& lit, glm::vec3 at, float size, glm::vec4 color);
void Snowman(engine::Mesh& lit, glm::vec3 at, float height, float yawDegrees);
// A mountain: a wide cone, white at the top when `snowCap`.
void Mountain(engine::Mesh& lit, glm::vec3 at, float height, float radius, glm::vec4 color, bool snowCap);
// A block of `size` with lit windows on its front (-z) face.
void Building(engine::Mesh& lit, engine::Mesh& glow, glm::vec3 at, glm::vec3 size, glm::vec4 color, int seed);
void StreetLamp(engine::Mesh& lit, engine::Mesh& glow, glm::vec3 at, float height);
void BeachUmbrella(engine::Mesh& lit, glm::vec3 at, float height, glm::vec4 a, glm::vec4 b);
void Bookshelf(engine::Mesh& lit, glm::vec3 at, glm::vec3 size, glm::vec4 wood);
void PottedPlant(engine::Mesh& lit, glm::vec3 at, float height, glm::vec4 pot);
// A window in a wall that faces +z: frame lit, panes glowing.
void Window(engine::Mesh& lit, engine::Mesh& glow, glm::vec3 centre, float width, float height, glm::vec4 sky);

}  // namespace art::scenery
