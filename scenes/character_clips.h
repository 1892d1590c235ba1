#pragma once
// The characters' animation clips and the animator graphs that play them. Clips are built once and shared by
// every rig; they key the bones the rig builder names (see character_builder.h).
#include <memory>

#include "engine/animation/animation_clip.h"

namespace engine {
class Animator;
}

namespace scenes {

// Bone names of a character rig.
namespace bones {
constexpr const char* kBody = "Body";
constexpr const char* kHead = "Head";
constexpr const char* kArmR = "ArmR";
constexpr const char* kArmL = "ArmL";
constexpr const char* kLegR = "LegR";
constexpr const char* kLegL = "LegL";
}  // namespace bones

// The animation event at the throw's release frame.
constexpr const char* kThrowDartEvent = "OnThrowDart";

// A thrower's graph: starts in "Idle"; the triggers "ThrowA" (back to idle when done), "PrepareThrow" and
// "Carrying" (each holds its last pose), "Dance" and "Sad" (looping) go to the states of those names from
// any state. `bodyHeight` is the height of the body bone at rest, units.
void AddThrowerStates(engine::Animator& animator, float bodyHeight);
// A spectator's graph: "Idle", then the triggers "Cheering" (two jumps, back to idle) and "Clapping"
// (looping).
void AddSpectatorStates(engine::Animator& animator, float bodyHeight);

}  // namespace scenes
