/*
 * Builds keyframed pose clips in code and registers them on an animator as named states with
 * triggers. Each public function asks its own static cache for the clips of its body height, and
 * they are built through Pose on the first request only. States are added first, then the
 * transitions that name them. Rigs of equal height hold the same clip objects, so a change to a
 * clip made for one rig shows on the others.
 */
#include "scenes/character_clips.h"

#include <map>
#include <string>

#include <glm/vec3.hpp>

#include "engine/animation/animator.h"
#include "scenes/tuning/animation_tuning.h"

namespace scenes {
namespace {

namespace anim = tuning::animation;
using Clip = std::shared_ptr<engine::AnimationClip>;

// Every clip keys every bone, so a state change never leaves a bone where another clip put it.
void Pose(engine::AnimationClip& clip, float t, float height, float armR, float armL, float lean = 0.0f,
          float head = 0.0f, float bob = 0.0f, float yaw = 0.0f) {
  // The key holds the full height rather than the bob alone: with height 1 and bob -0.05 it is y =
  // 0.95. A wrong height therefore lifts or sinks the body in every clip.
  clip.PositionKey(bones::kBody, t, {0.0f, height + bob, 0.0f});
  clip.EulerKey(bones::kBody, t, {lean, yaw, 0.0f});
  clip.EulerKey(bones::kArmR, t, {armR, 0.0f, 0.0f});
  clip.EulerKey(bones::kArmL, t, {armL, 0.0f, 0.0f});
  clip.EulerKey(bones::kHead, t, {head, 0.0f, 0.0f});
  clip.EulerKey(bones::kLegR, t, {0.0f, 0.0f, 0.0f});
  clip.EulerKey(bones::kLegL, t, {0.0f, 0.0f, 0.0f});
}

struct ThrowerClips {
  Clip idle, throwA, prepare, carrying, dance, sad;
};

ThrowerClips MakeThrowerClips(float h) {
  ThrowerClips c;
  // The first and last keys are the same pose, so the loop closes without a jump; the middle key
  // makes the breath.
  c.idle = std::make_shared<engine::AnimationClip>("Idle", anim::kIdleDuration, true);
  Pose(*c.idle, 0.0f, h, anim::kArmRest, anim::kOffArmRest);
  Pose(*c.idle, anim::kIdleDuration * 0.5f, h, anim::kArmRest + 3.0f, anim::kOffArmRest - 4.0f, 1.0f, -2.0f,
       anim::kIdleBob);
  Pose(*c.idle, anim::kIdleDuration, h, anim::kArmRest, anim::kOffArmRest);

  // The key times have to rise from 0 through wind-up, release and follow-through to the duration.
  // The clip begins and ends on idle's opening pose, so going back to "Idle" does not snap.
  c.throwA = std::make_shared<engine::AnimationClip>("ThrowA", anim::kThrowDuration, false);
  Pose(*c.throwA, 0.0f, h, anim::kArmRest, anim::kOffArmRest);
  Pose(*c.throwA, anim::kThrowWindUp, h, anim::kArmBack, anim::kOffArmRest - 20.0f, anim::kLeanBack);
  Pose(*c.throwA, anim::kThrowRelease, h, anim::kArmForward, anim::kOffArmRest - 10.0f, anim::kLeanForward);
  Pose(*c.throwA, anim::kThrowFollow, h, anim::kArmFollow, anim::kOffArmRest, anim::kLeanForward);
  Pose(*c.throwA, anim::kThrowDuration, h, anim::kArmRest, anim::kOffArmRest);
  // The event shares its time constant with the arm-forward key, so retuning the release moves the
  // pose and the event together.
  c.throwA->Event(anim::kThrowRelease, kThrowDartEvent);

  // This clip and the carrying clip end away from rest on purpose: they do not loop and their
  // states name no follower, so the end pose stays until another trigger.
  c.prepare = std::make_shared<engine::AnimationClip>("PrepareThrow", anim::kPrepareDuration, false);
  Pose(*c.prepare, 0.0f, h, anim::kArmRest, anim::kOffArmRest);
  Pose(*c.prepare, anim::kPrepareDuration, h, anim::kPrepareArm, anim::kOffArmRest - 15.0f, anim::kPrepareLean);

  c.carrying = std::make_shared<engine::AnimationClip>("Carrying", anim::kCarryDuration, false);
  Pose(*c.carrying, 0.0f, h, anim::kArmRest, anim::kOffArmRest);
  Pose(*c.carrying, anim::kCarryDuration, h, anim::kCarryArm, anim::kOffArmRest);

  c.dance = std::make_shared<engine::AnimationClip>("Dance", anim::kDanceDuration, true);
  const float d = anim::kDanceDuration;
  // Over the five keys the twist runs -T, 0, +T, 0, -T while the bounce peaks at the two
  // zero-twist quarters, giving two bounces for each full twist. The arms swap their 40 degree
  // offset at every key.
  Pose(*c.dance, 0.0f, h, anim::kDanceArm, anim::kDanceArm + 40.0f, 0.0f, 0.0f, 0.0f, -anim::kDanceTwist);
  Pose(*c.dance, d * 0.25f, h, anim::kDanceArm + 40.0f, anim::kDanceArm, 0.0f, -8.0f, anim::kDanceBounce, 0.0f);
  Pose(*c.dance, d * 0.5f, h, anim::kDanceArm, anim::kDanceArm + 40.0f, 0.0f, 0.0f, 0.0f, anim::kDanceTwist);
  Pose(*c.dance, d * 0.75f, h, anim::kDanceArm + 40.0f, anim::kDanceArm, 0.0f, -8.0f, anim::kDanceBounce, 0.0f);
  Pose(*c.dance, d, h, anim::kDanceArm, anim::kDanceArm + 40.0f, 0.0f, 0.0f, 0.0f, -anim::kDanceTwist);

  c.sad = std::make_shared<engine::AnimationClip>("Sad", anim::kSadDuration, true);
  const float s = anim::kSadDuration;
  // Only the sway and the bob change between keys; the bob stays between -0.05 and -0.08, so the
  // body never rises to its rest height.
  Pose(*c.sad, 0.0f, h, anim::kSadArm, anim::kSadArm, anim::kSadLean, anim::kSadHead, -0.05f, -anim::kSadSway);
  Pose(*c.sad, s * 0.5f, h, anim::kSadArm, anim::kSadArm, anim::kSadLean, anim::kSadHead, -0.08f, anim::kSadSway);
  Pose(*c.sad, s, h, anim::kSadArm, anim::kSadArm, anim::kSadLean, anim::kSadHead, -0.05f, -anim::kSadSway);
  return c;
}

struct SpectatorClips {
  Clip idle, cheering, clapping;
};

SpectatorClips MakeSpectatorClips(float h) {
  SpectatorClips c;
  c.idle = std::make_shared<engine::AnimationClip>("Idle", anim::kIdleDuration, true);
  // The two arms get opposite signs, and the middle key keeps them mirrored: a rest of 10 gives 10
  // and -10, then 6 and -6.
  Pose(*c.idle, 0.0f, h, anim::kOffArmRest, -anim::kOffArmRest);
  Pose(*c.idle, anim::kIdleDuration * 0.5f, h, anim::kOffArmRest - 4.0f, -anim::kOffArmRest + 4.0f, 2.0f, -3.0f,
       anim::kIdleBob);
  Pose(*c.idle, anim::kIdleDuration, h, anim::kOffArmRest, -anim::kOffArmRest);

  c.cheering = std::make_shared<engine::AnimationClip>("Cheering", anim::kCheerDuration, false);
  const float q = anim::kCheerDuration / 4.0f;
  // Five keys a quarter apart: i = 1 and 3 are up, i = 0, 2 and 4 are down, so the clip makes two
  // jumps and lands before it ends.
  for (int i = 0; i <= 4; ++i) {
    const bool up = i % 2 == 1;
    Pose(*c.cheering, q * static_cast<float>(i), h, up ? anim::kCheerArm : -100.0f, up ? anim::kCheerArm : -100.0f,
         0.0f, up ? -12.0f : 0.0f, up ? anim::kCheerJump : 0.0f);
  }

  c.clapping = std::make_shared<engine::AnimationClip>("Clapping", anim::kClapDuration, true);
  const float k = anim::kClapDuration;
  for (int i = 0; i <= 2; ++i) {
    const float t = k * 0.5f * static_cast<float>(i);
    // Only the middle key turns the arms fully inward; the outer two use a fifth of the angle and
    // match each other, so the loop makes one clap.
    const float inward = i == 1 ? anim::kClapInward : anim::kClapInward * 0.2f;
    Pose(*c.clapping, t, h, anim::kClapArm, anim::kClapArm, 3.0f);
    // Pose has no argument for arm yaw, so both arms are keyed again at the same time t, with
    // opposite yaw signs to bring them towards each other.
    c.clapping->EulerKey(bones::kArmR, t, {anim::kClapArm, -inward, 0.0f});
    c.clapping->EulerKey(bones::kArmL, t, {anim::kClapArm, inward, 0.0f});
  }
  return c;
}

// Clips depend on the body height only; the game uses one or two.
template <class Clips, class Make>
const Clips& Cached(std::map<float, Clips>& cache, float height, Make make) {
  // The match on the float is exact, so heights that differ in the last bit get separate clip
  // sets. Later inserts do not move map nodes, so the returned reference stays valid.
  auto it = cache.find(height);
  if (it == cache.end()) it = cache.emplace(height, make(height)).first;
  return it->second;
}

}  // namespace

void AddThrowerStates(engine::Animator& animator, float bodyHeight) {
  static std::map<float, ThrowerClips> cache;
  const ThrowerClips& c = Cached(cache, bodyHeight, MakeThrowerClips);
  animator.AddState("Idle", c.idle);
  // The third argument names the state that follows when the clip ends; a state without one stays
  // until a trigger.
  animator.AddState("ThrowA", c.throwA, "Idle");
  animator.AddState("PrepareThrow", c.prepare);
  animator.AddState("Carrying", c.carrying);
  animator.AddState("Dance", c.dance);
  animator.AddState("Sad", c.sad);
  // The trigger name is also the target state's name, and the empty source means any state. A new
  // state needs its name here too, or no trigger reaches it.
  for (const char* trigger : {"ThrowA", "PrepareThrow", "Carrying", "Dance", "Sad"})
    animator.AddTransition({"", trigger, trigger});
}

void AddSpectatorStates(engine::Animator& animator, float bodyHeight) {
  static std::map<float, SpectatorClips> cache;
  const SpectatorClips& c = Cached(cache, bodyHeight, MakeSpectatorClips);
  animator.AddState("Idle", c.idle);
  animator.AddState("Cheering", c.cheering, "Idle");
  animator.AddState("Clapping", c.clapping);
  // There is no "Idle" trigger: within this graph a clapping spectator gets back to idle by way of
  // "Cheering".
  for (const char* trigger : {"Cheering", "Clapping"}) animator.AddTransition({"", trigger, trigger});
}

}  // namespace scenes
