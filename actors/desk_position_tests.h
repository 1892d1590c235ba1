#pragma once
// Where a point of the arena lies: on the desk, on a dart, on a mark adder, on a trap; and the angle a
// thrower standing there turns to face the desk. Pure queries of the physics world, for the throwers at
// release and for the level controller (whose static tests of the same names call these).
#include <glm/vec3.hpp>

class Dart;
class MarkAdder;

namespace DeskPositionTests {

// All four probes 0.2 units around `position` find the desk below them.
bool IsOnDesk(glm::vec3 position);
// The lowest dart whose collider overlaps the vertical capsule of diameter `bufferCheckSizeZ` (units)
// through `position`, or null.
Dart* IsOnDart(glm::vec3 position, float bufferCheckSizeZ);
MarkAdder* IsOnMarkAdder(glm::vec3 position);
bool IsOnTrap(glm::vec3 position);
// Degrees a thrower standing at `position` is turned towards the desk: atan(|x| / |z|).
float CalPlayerAngle(glm::vec3 position);

}  // namespace DeskPositionTests
