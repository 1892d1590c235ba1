#pragma once
// The characters' clips and the animator graphs that play them. Clips are made once and shared by every rig;
// they key the bones thrower_rig.h names, and every clip keys every bone at its start, so no state leaves a
// bone where another one put it.
#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "engine/animation/animation_clip.h"

namespace engine {
class Animator;
}

namespace art {

// Height of the hips bone above the feet at rest, units: the rig's legs are built to it and the clips key it.
constexpr float kRigHipsHeight = 2.45f;

// The event of the throw clip at the frame the hand lets go.
constexpr const char* kThrowDartEvent = "OnThrowDart";

struct ThrowerClips {
  std::shared_ptr<const engine::AnimationClip> idle, throwA, prepare, carrying, dance, sad;
};
struct SpectatorClips {
  std::shared_ptr<const engine::AnimationClip> idle, cheering, clapping;
};

const ThrowerClips& ThrowerClipSet();
const SpectatorClips& SpectatorClipSet();

// A thrower's graph: starts in "Idle"; "ThrowA" plays once and returns to "Idle"; "PrepareThrow",
// "Carrying" and "Sad" hold their last pose; "Dance" loops. Each trigger goes to the state of its name
// from any state.
void AddThrowerStates(engine::Animator& animator);
// A spectator's graph: "Idle"; "Cheering" plays once and returns to "Idle"; "Clapping" loops.
void AddSpectatorStates(engine::Animator& animator);

// The right hand's rotation in the spine's space in the idle pose, for placing the dart holder.
glm::quat IdleRightHandRotation();

}  // namespace art
