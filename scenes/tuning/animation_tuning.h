#pragma once
// Timing of the characters' clips, seconds, and their poses, degrees. An arm's pitch turns it about the
// shoulder: 0 hangs down, -90 points forward, -180 points straight up. A body's positive pitch leans it
// forward.
namespace tuning::animation {

// Idle: the dart held up by the face, a slow breath.
constexpr float kIdleDuration = 2.4f;
constexpr float kArmRest = -115.0f;
constexpr float kOffArmRest = -8.0f;
constexpr float kIdleBob = 0.04f;
// The throw: wind up, snap forward, follow through. The dart leaves the hand at kThrowRelease.
constexpr float kThrowDuration = 0.75f;
constexpr float kThrowWindUp = 0.22f;
constexpr float kThrowRelease = 0.34f;
constexpr float kThrowFollow = 0.5f;
constexpr float kArmBack = -195.0f;
constexpr float kArmForward = -85.0f;
constexpr float kArmFollow = -45.0f;
constexpr float kLeanBack = -6.0f;
constexpr float kLeanForward = 10.0f;
// Aiming: the arm drawn back a little, the body leaning in.
constexpr float kPrepareDuration = 0.25f;
constexpr float kPrepareArm = -150.0f;
constexpr float kPrepareLean = 5.0f;
// Carrying: the dart held up at the eye for the first-person view.
constexpr float kCarryDuration = 0.3f;
constexpr float kCarryArm = -165.0f;
// Dance: a bouncy loop with both arms up and a twist; Sad: head and arms down.
constexpr float kDanceDuration = 0.8f;
constexpr float kDanceBounce = 0.35f;
constexpr float kDanceArm = -165.0f;
constexpr float kDanceTwist = 15.0f;
constexpr float kSadDuration = 1.6f;
constexpr float kSadHead = 25.0f;
constexpr float kSadArm = -6.0f;
constexpr float kSadLean = 10.0f;
constexpr float kSadSway = 4.0f;
// The crowd: two cheering jumps with raised arms, then idle; clapping hands in front, looping.
constexpr float kCheerDuration = 1.8f;
constexpr float kCheerJump = 0.4f;
constexpr float kCheerArm = -170.0f;
constexpr float kClapDuration = 0.4f;
constexpr float kClapArm = -80.0f;
// Degrees each arm turns inwards at the clap.
constexpr float kClapInward = 35.0f;

}  // namespace tuning::animation
