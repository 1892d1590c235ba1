#pragma once
// The props of the game scene as a scene editor would lay them out: the templates the controller copies
// (mark adders, trap, score label), the aiming ring and the power arrow, the centre marker and the ring
// markings, and the scenery darts destroy (coins, balloons, roaches).
#include <glm/vec3.hpp>

#include "core/prefab.h"

namespace engine {
class Engine;
class GameObject;
class Transform;
class ParticleEffect;
}  // namespace engine

class Aim;
class Arrow;
class ClosenessRing;

namespace scenes {

// A MarkAdderContainer with one inactive child per variant, each with its MarkAdder and a collider on the
// layer "MarkAdder" whose top is where a dart stands.
Prefab MarkAddersTemplate();
// A spiky pad on the layer "Trap", tagged "Trap".
Prefab TrapTemplate();
// A MarkLabel with its 3D text.
Prefab MarkLabelTemplate();
// The pass that keeps the score labels apart on the screen.
engine::GameObject& BuildMarkLabelLayout(engine::Engine& engine);
// The ring round the desk's centre through the nearest dart, hidden until a scoring names one.
ClosenessRing& BuildClosenessRing(engine::Engine& engine);

// The aiming ring (inactive until the finger goes down) under `pivot`, at the pivot.
Aim& BuildAim(engine::Engine& engine, engine::Transform& pivot);
// The power arrow (inactive) under `pivot`, pointing along its forward axis.
Arrow& BuildArrow(engine::Engine& engine, engine::Transform& pivot);
// The small arrow drawn near the end of the throw path (inactive).
engine::GameObject& BuildTriArrow(engine::Engine& engine);
// The bullseye at the desk's centre.
engine::GameObject& BuildDestination(engine::Engine& engine);
// The ring-score markings with their values.
engine::GameObject& BuildCircleMarks(engine::Engine& engine);
// A looping sparkle at the hand while the arrow charges (stopped).
engine::ParticleEffect& BuildChargeEffect(engine::Engine& engine, engine::Transform& parent);

// Scenery on a desk, as children of it.
void AddCoin(engine::Engine& engine, engine::Transform& desk, glm::vec3 position, int value);
void AddBalloon(engine::Engine& engine, engine::Transform& desk, glm::vec3 position, glm::vec4 color);
void AddRoach(engine::Engine& engine, engine::Transform& desk, glm::vec3 position, float yaw);

}  // namespace scenes
