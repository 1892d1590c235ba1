/*
 * Builds the body animations of the throwers and the spectators from a table of hand-set poses.
 * Times from one timing table are paired with poses, and each pair is written as a full set of
 * bone keys into a clip. The two clip sets are built on first use and then handed out by
 * reference, so the animators set up here share the same clip objects. The graph functions wrap
 * those clips in named states and add a trigger for the states other than "Idle". The idle pose
 * also feeds the rig builder, which needs the right arm's rotation to place the dart holder.
 */
#include "art/thrower_clips.h"

#include <initializer_list>
#include <utility>

#include <glm/vec3.hpp>

#include "art/thrower_rig.h"
#include "engine/animation/animator.h"
#include "engine/transform.h"

namespace art {
namespace {

// A whole-body pose. Angles are Euler degrees as Transform takes them: an arm's pitch (x) turns it about the
// shoulder, 0 hanging down, -90 pointing forward, -180 straight up; a forearm's pitch is relative to the
// upper arm (negative bends the elbow); roll (z) is positive towards +x; a spine's or head's positive pitch
// leans it forward. `bob` raises the hips, units.
struct BodyPose {
  // The zero defaults matter: a joint that a pose leaves out is still keyed, to zero, so it
  // returns to rest and doesn't keep its angle from the pose before.
  float bob = 0.0f;
  glm::vec3 hips{0.0f}, spine{0.0f}, head{0.0f};
  glm::vec3 upperR{0.0f}, foreR{0.0f}, upperL{0.0f}, foreL{0.0f};
  glm::vec3 legR{0.0f}, legL{0.0f};
};

// ---- Poses ----
// Dart up by the face, elbow forward, the other arm relaxed in front.
constexpr BodyPose kIdle{
    .spine = {2, 0, 0}, .upperR = {-80, 0, 14}, .foreR = {-85, 0, 0}, .upperL = {-22, 0, -10}, .foreL = {-30, 0, 0}};
// The upper arm lifts 3 degrees while the elbow opens by 3, so the two pitches still add up to
// -165 as in kIdle, and the hand rises with little tilt.
constexpr BodyPose kIdleBreath{.bob = 0.035f,
                               .hips = {0, 3, 0},
                               .spine = {0.5f, 0, 0},
                               .head = {-2, 0, 0},
                               .upperR = {-83, 0, 14},
                               .foreR = {-82, 0, 0},
                               .upperL = {-25, 0, -11},
                               .foreL = {-34, 0, 0}};
// Aiming: arm drawn up and back a little, body leaning in, the free arm out for balance.
constexpr BodyPose kAim{.spine = {5, 0, 0},
                        .head = {7, 0, 0},
                        .upperR = {-88, 0, 22},
                        .foreR = {-100, 0, 0},
                        .upperL = {-45, 0, -14},
                        .foreL = {-20, 0, 0}};
// The throw: the hand goes back behind the head, snaps forward, follows through.
constexpr BodyPose kWindUp{.hips = {0, -6, 0},
                           .spine = {-5, 0, 0},
                           .head = {-3, 0, 0},
                           .upperR = {-102, 0, 26},
                           .foreR = {-138, 0, 0},
                           .upperL = {-62, 0, -16},
                           .foreL = {-18, 0, 0}};
// Nearly all the snap is in the elbow, which opens from -138 to -14 degrees while the upper arm
// moves by only 6. The throw event is set to the time of this pose.
constexpr BodyPose kRelease{.hips = {0, 6, 0},
                            .spine = {9, 0, 0},
                            .head = {4, 0, 0},
                            .upperR = {-96, 0, 16},
                            .foreR = {-14, 0, 0},
                            .upperL = {-30, 0, -14},
                            .foreL = {-30, 0, 0}};
// The upper arm now drops, from -96 to -70, and the spine leans on from 9 to 13 degrees, so the
// motion runs out after the dart has gone.
constexpr BodyPose kFollow{.hips = {0, 8, 0},
                           .spine = {13, 0, 0},
                           .head = {6, 0, 0},
                           .upperR = {-70, 0, 10},
                           .foreR = {-4, 0, 0},
                           .upperL = {-15, 0, -12},
                           .foreL = {-35, 0, 0}};
// The dart held up before the eyes for the first-person view.
constexpr BodyPose kCarry{
    .spine = {2, 0, 0}, .upperR = {-100, 0, 12}, .foreR = {-45, 0, 0}, .upperL = {-20, 0, -10}, .foreL = {-30, 0, 0}};
// Dance: bouncing, hips swaying, one arm up in a wave and the other out, swapping on the beat, a kick on the
// half beats.
constexpr BodyPose kDanceA{.hips = {0, -15, 0},
                           .spine = {0, 0, -4},
                           .head = {0, 0, 8},
                           .upperR = {-160, 0, 40},
                           .foreR = {-30, 0, 0},
                           .upperL = {-70, 0, -45},
                           .foreL = {-70, 0, 0}};
// Both arms are up and level here, which makes this a midpoint between the two swapped-arm poses
// on either side of it. The right leg kicks.
constexpr BodyPose kDanceB{.bob = 0.3f,
                           .spine = {-3, 0, 0},
                           .head = {-6, 0, 0},
                           .upperR = {-130, 0, 50},
                           .foreR = {-45, 0, 0},
                           .upperL = {-130, 0, -50},
                           .foreL = {-45, 0, 0},
                           .legR = {-22, 0, 0}};
// Exact mirror of kDanceA: the arms trade angles and the yaws and rolls change sign. Change the
// two together or the dance turns lopsided.
constexpr BodyPose kDanceC{.hips = {0, 15, 0},
                           .spine = {0, 0, 4},
                           .head = {0, 0, -8},
                           .upperR = {-70, 0, 45},
                           .foreR = {-70, 0, 0},
                           .upperL = {-160, 0, -40},
                           .foreL = {-30, 0, 0}};
// Same as kDanceB except that the left leg kicks, so the kicks alternate over one loop.
constexpr BodyPose kDanceD{.bob = 0.3f,
                           .spine = {-3, 0, 0},
                           .head = {-6, 0, 0},
                           .upperR = {-130, 0, 50},
                           .foreR = {-45, 0, 0},
                           .upperL = {-130, 0, -50},
                           .foreL = {-45, 0, 0},
                           .legL = {-22, 0, 0}};
// Sad: shoulders drop, then the slump it holds.
constexpr BodyPose kSadDrop{.spine = {10, 0, 0},
                            .head = {14, 0, 0},
                            .upperR = {-10, 0, 6},
                            .foreR = {-20, 0, 0},
                            .upperL = {-10, 0, -6},
                            .foreL = {-20, 0, 0}};
// The head hangs from the spine, so the leans add up: 22 + 30 puts the face about 52 degrees
// forward.
constexpr BodyPose kSlump{.spine = {22, 0, 0},
                          .head = {30, 0, 0},
                          .upperR = {-2, 0, 4},
                          .foreR = {-8, 0, 0},
                          .upperL = {-2, 0, -4},
                          .foreL = {-8, 0, 0}};

// Spectators: arms by the sides, sway, cheering jumps and clapping in front.
constexpr BodyPose kRest{.upperR = {-4, 0, 8}, .foreR = {-12, 0, 0}, .upperL = {-4, 0, -8}, .foreL = {-12, 0, 0}};
// The head rolls against the spine, -3 against 2, so it stays almost upright while the body sways.
constexpr BodyPose kRestSway{.bob = 0.02f,
                             .hips = {0, 4, 0},
                             .spine = {1, 0, 2},
                             .head = {-2, 0, -3},
                             .upperR = {-6, 0, 9},
                             .foreR = {-14, 0, 0},
                             .upperL = {-6, 0, -9},
                             .foreL = {-14, 0, 0}};
// Top of a jump. The legs hang from the hips, so the bob lifts the feet off the ground as well,
// while the root stays where it is.
constexpr BodyPose kCheerUp{.bob = 0.35f,
                            .spine = {-4, 0, 0},
                            .head = {-12, 0, 0},
                            .upperR = {-165, 0, 22},
                            .foreR = {-15, 0, 0},
                            .upperL = {-165, 0, -22},
                            .foreL = {-15, 0, 0},
                            .legR = {-12, 0, 0},
                            .legL = {-12, 0, 0}};
// Landing between jumps: with no bob the feet are back on the ground, and the arms stay overhead
// with the elbows bent.
constexpr BodyPose kCheerDown{.spine = {3, 0, 0},
                              .head = {-6, 0, 0},
                              .upperR = {-160, 0, 26},
                              .foreR = {-45, 0, 0},
                              .upperL = {-160, 0, -26},
                              .foreL = {-45, 0, 0}};
// Clapping: the upper arms swing in (yaw) until the hands meet in front of the chest.
constexpr BodyPose kClapApart{.spine = {3, 0, 0},
                              .head = {-4, 0, 0},
                              .upperR = {-70, -5, 0},
                              .foreR = {-50, 0, 0},
                              .upperL = {-70, 5, 0},
                              .foreL = {-50, 0, 0}};
// Each arm yaws 18 degrees further in than in kClapApart, from 5 to 23. The signs are opposite
// because the arms mirror each other.
constexpr BodyPose kClapTogether{.bob = 0.015f,
                                 .spine = {4, 0, 0},
                                 .head = {-6, 0, 0},
                                 .upperR = {-70, -23, 0},
                                 .foreR = {-50, 0, 0},
                                 .upperL = {-70, 23, 0},
                                 .foreL = {-50, 0, 0}};

// ---- Timing, seconds ----
struct Timing {
  float idle = 2.4f;
  // The four throw values are moments counted from the clip's start, not lengths, and have to keep
  // rising. The snap from wind-up to release thus takes 0.35 - 0.18 = 0.17 s.
  float windUp = 0.18f;
  float release = 0.35f;  // "OnThrowDart"
  float follow = 0.5f;
  float throwEnd = 0.9f;
  float prepare = 0.3f;
  float carry = 0.3f;
  float dance = 1.0f;
  // A moment inside the sad clip, so it must stay below `sad`; the remaining 0.9 s is the slow
  // sink into the slump.
  float sadDrop = 0.3f;
  float sad = 1.2f;
  float spectatorIdle = 2.0f;
  float cheerHop = 0.3f;  // each half of a jump
  // Has to be longer than four hops. They end at 4 * 0.3 = 1.2 s, which leaves 0.4 s for the arms
  // to come down.
  float cheering = 1.6f;
  float clap = 0.5f;
};
constexpr Timing kTiming;

// Writes one pose as keys at time `t`. All nine posed bones get a rotation whether or not the pose
// names them; the hand bones get none and simply follow the forearms.
void Key(engine::AnimationClip& clip, float t, const BodyPose& p) {
  // The key holds the hips' whole local position, not an offset, so the rest height has to be
  // added in: kCheerUp gives 2.45 + 0.35 = 2.8.
  clip.PositionKey(bones::kHips, t, {0.0f, kRigHipsHeight + p.bob, 0.0f});
  clip.EulerKey(bones::kHips, t, p.hips);
  clip.EulerKey(bones::kSpine, t, p.spine);
  clip.EulerKey(bones::kHead, t, p.head);
  clip.EulerKey(bones::kUpperArmR, t, p.upperR);
  clip.EulerKey(bones::kForearmR, t, p.foreR);
  clip.EulerKey(bones::kUpperArmL, t, p.upperL);
  clip.EulerKey(bones::kForearmL, t, p.foreL);
  clip.EulerKey(bones::kLegR, t, p.legR);
  clip.EulerKey(bones::kLegL, t, p.legL);
}

// Makes a clip from (time, pose) pairs. Callers give the first pair at 0 and the last at
// `seconds`, and a looping clip ends on the pose it began with so that the wrap doesn't jump. The
// result is not const, which lets a caller add events before storing it.
std::shared_ptr<engine::AnimationClip> Clip(const char* name, float seconds, bool loop,
                                            std::initializer_list<std::pair<float, BodyPose>> keys) {
  auto clip = std::make_shared<engine::AnimationClip>(name, seconds, loop);
  for (const auto& [t, pose] : keys) Key(*clip, t, pose);
  return clip;
}

ThrowerClips MakeThrowerClips() {
  const Timing& t = kTiming;
  ThrowerClips c;
  c.idle = Clip("Idle", t.idle, true, {{0.0f, kIdle}, {t.idle * 0.5f, kIdleBreath}, {t.idle, kIdle}});
  // The throw starts from the aiming pose, where PrepareThrow leaves the arm.
  auto throwA =
      Clip("ThrowA", t.throwEnd, false,
           {{0.0f, kAim}, {t.windUp, kWindUp}, {t.release, kRelease}, {t.follow, kFollow}, {t.throwEnd, kIdle}});
  // Added through the local pointer because the one in ThrowerClips is to a const clip. Sharing
  // `t.release` with the kRelease key keeps the event on that pose when the timing changes.
  throwA->Event(t.release, kThrowDartEvent);
  c.throwA = throwA;
  c.prepare = Clip("PrepareThrow", t.prepare, false, {{0.0f, kIdle}, {t.prepare, kAim}});
  c.carrying = Clip("Carrying", t.carry, false, {{0.0f, kIdle}, {t.carry, kCarry}});
  // The four poses are a quarter of the loop apart, and kDanceA returns at the end to close it.
  const float d = t.dance;
  c.dance = Clip("Dance", d, true,
                 {{0.0f, kDanceA}, {d * 0.25f, kDanceB}, {d * 0.5f, kDanceC}, {d * 0.75f, kDanceD}, {d, kDanceA}});
  c.sad = Clip("Sad", t.sad, false, {{0.0f, kIdle}, {t.sadDrop, kSadDrop}, {t.sad, kSlump}});
  return c;
}

SpectatorClips MakeSpectatorClips() {
  const Timing& t = kTiming;
  SpectatorClips c;
  c.idle = Clip("Idle", t.spectatorIdle, true,
                {{0.0f, kRest}, {t.spectatorIdle * 0.5f, kRestSway}, {t.spectatorIdle, kRest}});
  // Each jump is two hops long, up then down, so the peaks fall at 0.3 and 0.9 s and the landings
  // at 0.6 and 1.2 s.
  const float h = t.cheerHop;
  c.cheering = Clip(
      "Cheering", t.cheering, false,
      {{0.0f, kRest}, {h, kCheerUp}, {h * 2, kCheerDown}, {h * 3, kCheerUp}, {h * 4, kCheerDown}, {t.cheering, kRest}});
  c.clapping =
      Clip("Clapping", t.clap, true, {{0.0f, kClapApart}, {t.clap * 0.5f, kClapTogether}, {t.clap, kClapApart}});
  return c;
}

}  // namespace

// The local static is built on the first call, which C++ makes thread-safe, and the reference
// stays good until the program shuts down.
const ThrowerClips& ThrowerClipSet() {
  static const ThrowerClips clips = MakeThrowerClips();
  return clips;
}

const SpectatorClips& SpectatorClipSet() {
  static const SpectatorClips clips = MakeSpectatorClips();
  return clips;
}

// The loop's names must match the state names above it, since each serves as both trigger and
// target. "Idle" has no trigger here; this graph returns to it when "ThrowA" ends.
void AddThrowerStates(engine::Animator& animator) {
  const ThrowerClips& c = ThrowerClipSet();
  animator.AddState("Idle", c.idle);
  // The clip's last key is kIdle, which is also the idle clip's first, so the hand-over matches.
  animator.AddState("ThrowA", c.throwA, "Idle");
  animator.AddState("PrepareThrow", c.prepare);
  animator.AddState("Carrying", c.carrying);
  animator.AddState("Dance", c.dance);
  animator.AddState("Sad", c.sad);
  for (const char* trigger : {"ThrowA", "PrepareThrow", "Carrying", "Dance", "Sad"})
    animator.AddTransition({"", trigger, trigger});
}

void AddSpectatorStates(engine::Animator& animator) {
  const SpectatorClips& c = SpectatorClipSet();
  animator.AddState("Idle", c.idle);
  // The clip ends in kRest, where the spectator's idle begins.
  animator.AddState("Cheering", c.cheering, "Idle");
  animator.AddState("Clapping", c.clapping);
  for (const char* trigger : {"Cheering", "Clapping"}) animator.AddTransition({"", trigger, trigger});
}

// Parent times child: the shoulder's rotation, then the elbow's within it. The rig builder inverts
// this to aim the dart holder, so a change to kIdle's right arm also shifts how the dart sits in
// the hand in the other poses.
glm::quat IdleRightHandRotation() { return engine::Euler(kIdle.upperR) * engine::Euler(kIdle.foreR); }

}  // namespace art
