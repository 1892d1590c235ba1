// The dart: registration, flight, landing and wobble, stacking, falls, knocks and the shock wave, the skin.
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/dart.h"
#include "engine/animation/animator.h"
#include "engine/effects/line_renderer.h"
#include "engine/effects/particle_effect.h"
#include "engine/physics/joint.h"
#include "engine/render/tube_renderer.h"
#include "tests/actors/dart_fixture.h"
#include "tests/engine/allocation_counter.h"

namespace dart_test {
namespace {

using DartTest = ArenaTest;

// Far enough from the desk for a flight of many frames: the straight line to the origin is about
// 11.9 units, so at 24 units per second and 60 steps per second it takes at least 29 steps.
constexpr glm::vec3 kHand{-4.0f, 5.0f, 10.0f};

// Lifts the middle point 6 above the half-way point to give an arc. From kHand to the origin the
// middle is (-2, 8.5, 5).
engine::Spline ThrowPath(glm::vec3 from, glm::vec3 to) {
  return engine::Spline(from, (from + to) * 0.5f + glm::vec3(0.0f, 6.0f, 0.0f), to);
}

// Throws `dart` (already started, at the hand) as the thrower does: on its side, along the throw path.
void Release(Dart& dart, glm::vec3 to, bool standOnDesk, std::function<void()> finish = nullptr) {
  // The dart starts tilted by 80 degrees, so a test that later finds it upright has proved that
  // landing straightens it, not that it was upright all along.
  dart.transform().SetEulerAngles({0.0f, 0.0f, 80.0f});
  dart.Throw(ThrowPath(dart.transform().Position(), to), std::move(finish), standOnDesk);
}

TEST_F(DartTest, TemplateHoldsWhatTheDartExpects) {
  // The look has to be filled before MakeDart, which builds the dart from it. The last check
  // compares mesh pointers, so even an empty mesh is enough to tell it from the built-in one.
  look.meshes.flights = std::make_shared<engine::Mesh>();
  Dart& dart = MakeDart(0, glm::vec3(0.0f));
  engine::GameObject& root = dart.gameObject();
  EXPECT_EQ(root.layer, engine::LayerMask::kDart);
  EXPECT_EQ(root.tag, "Dart");
  ASSERT_NE(root.GetComponent<engine::Collider>(), nullptr);
  EXPECT_TRUE(root.GetComponent<engine::Collider>()->isTrigger);
  EXPECT_EQ(root.GetComponent<engine::Rigidbody>(), nullptr);
  // The root's is the only collider on "Dart", and the only object tagged "Dart".
  std::vector<engine::Collider*> colliders;
  root.GetComponentsInChildren(colliders, true);
  for (engine::Collider* c : colliders)
    if (&c->gameObject() != &root) {
      EXPECT_NE(c->gameObject().layer, engine::LayerMask::kDart) << c->gameObject().name;
      EXPECT_NE(c->gameObject().tag, "Dart") << c->gameObject().name;
    }
  for (engine::Rigidbody* body : {dart.TopRigidbody(), dart.BottomRigidbody()}) {
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isKinematic);
  }
  // Ties the template to the fixture's kDartLength, which the stacking tests use to work out where
  // an upper dart stands.
  EXPECT_NEAR(dart.TopRef->transform().Position().y - dart.BottomRef->transform().Position().y, kDartLength, 1e-6f);
  // The joint object starts inactive; the landing switches it on, as the flight test below checks.
  EXPECT_FALSE(dart.SwingJoint->ActiveSelf());
  auto* joint = dart.SwingJoint->GetComponent<engine::ConfigurableJoint>();
  ASSERT_NE(joint, nullptr);
  EXPECT_EQ(joint->connectedBody(), dart.BottomRigidbody());
  EXPECT_EQ(dart.BodyPath, &dart.BodyRenderer->spline());
  EXPECT_TRUE(dart.BodyRenderer->worldSpace);
  EXPECT_EQ(dart.ModelMaterials.size(), 2u);
  EXPECT_EQ(dart.WaveVFXs.size(), 2u);
  EXPECT_EQ(dart.Pendant->transform().ChildCount(), 12);
  EXPECT_NE(dart.Pendant->transform().Find("11"), nullptr);
  EXPECT_FALSE(dart.CrownRef->ActiveSelf());
  EXPECT_FALSE(dart.FireVFX->IsPlaying());
  // A mesh given by the look replaces the built-in shape.
  EXPECT_EQ(dart.TopRef->GetComponent<engine::MeshRenderer>()->mesh, look.meshes.flights);
}

TEST_F(DartTest, RegistersOnItsFirstFrameAndNamesItselfInOrder) {
  // DartIndex is static and keeps counting across darts, so the expected names are worked out from
  // its value now rather than from 0.
  const int first = Dart::DartIndex;
  Dart& a = MakeDart(0, kHand);
  Dart& b = MakeDart(1, kHand);
  EXPECT_EQ(a.gameObject().name, "Dart-" + std::to_string(first));
  EXPECT_EQ(b.gameObject().name, "Dart-" + std::to_string(first + 1));
  EXPECT_EQ(log->Count(Events::RegisterDart, &a), 0) << "registered when it starts, not when made";
  h.Step();
  EXPECT_EQ(log->Count(Events::RegisterDart, &a), 1);
  EXPECT_EQ(log->Count(Events::RegisterDart, &b), 1);
  // The side's colour material and the body tube are on from the start.
  EXPECT_EQ(a.ModelRenderers.front()->material.color, look.sideColors[0]);
  EXPECT_EQ(b.ModelRenderers.front()->material.color, look.sideColors[1]);
  EXPECT_TRUE(b.BodyRenderer->enabled);
}

TEST_F(DartTest, FliesToTheDeskPointLandsUprightWobblesAndSettles) {
  Dart& dart = MakeDart(0, kHand);
  h.Step();
  const glm::vec3 target{1.0f, 0.0f, 0.5f};
  int finished = 0;
  // Flight: the first step (at release) covers one frame at 24 units per second.
  const glm::vec3 before = dart.transform().Position();
  Release(dart, target, true, [&] { ++finished; });
  const float firstStep = glm::distance(dart.transform().Position(), before);
  // One frame at 24 units per second is 24 / 60 = 0.4 units. The step may overshoot that by less
  // than 0.05, but may not fall short.
  EXPECT_GE(firstStep, 24.0f / 60.0f);
  EXPECT_LT(firstStep, 24.0f / 60.0f + 0.05f);
  // 300 steps, five seconds of game time, is only a limit that ends the test if the dart never
  // lands.
  ASSERT_TRUE(h.StepUntil([&] { return dart.Used; }, 300));
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(dart.transform().Position(), target);
  const glm::vec3 euler = dart.transform().EulerAnglesWorld();
  EXPECT_NEAR(euler.x, 0.0f, 1e-3f);
  EXPECT_NEAR(euler.z, 0.0f, 1e-3f);
  EXPECT_TRUE(dart.SwingJoint->ActiveSelf());
  EXPECT_FALSE(dart.TopRigidbody()->isKinematic);
  EXPECT_TRUE(dart.BottomRigidbody()->isKinematic) << "the point stays in the desk";
  EXPECT_FALSE(dart.FallDart);

  // The push along the travel swings the top visibly, then the joint brings it back upright.
  float widest = 0.0f;
  // Keeps the largest offset over one second, since the top swings back and forth and a single
  // sample could catch it near the middle.
  for (int i = 0; i < 60; ++i) {
    h.Step();
    widest = std::max(widest, glm::length(TipOffset(dart)));
  }
  EXPECT_GT(widest, 0.15f);
  h.StepSeconds(3.0f);
  EXPECT_LT(glm::length(TipOffset(dart)), 0.02f);
  // A small offset alone could be a fast pass through the upright position, so the speed must have
  // died down as well.
  EXPECT_LT(glm::length(dart.TopRigidbody()->velocity()), 0.05f);
  EXPECT_EQ(dart.transform().Position(), target) << "the dart itself never moves once it stands";
  EXPECT_EQ(finished, 1);

  // The body follows its two ends.
  const auto& points = dart.BodyPath->Points();
  // The body's path runs bottom, centre, top, so index 1 is the centre and index 2 the top end.
  EXPECT_EQ(points[0].position, dart.BottomRef->transform().Position());
  EXPECT_EQ(points[2].position, dart.TopRef->transform().Position());
  EXPECT_EQ(points[1].position, dart.CenterRef->transform().Position());
}

TEST_F(DartTest, ShortPathEndsOnTheFirstFrameAndFinishesOnTheSecond) {
  Dart& dart = MakeDart(0, {0.0f, 0.1f, 0.0f});
  h.Step();
  int finished = 0;
  // The path is about 0.15 units long, less than the 0.4 covered in one frame. The step made
  // inside Throw therefore reaches the end and stops there, while Used and the callback wait for
  // the next frame.
  dart.Throw(engine::Spline({0.0f, 0.1f, 0.0f}, {0.0f, 0.1f, 0.05f}, {0.0f, 0.0f, 0.1f}), [&] { ++finished; },
             true);
  EXPECT_EQ(dart.transform().Position(), glm::vec3(0.0f, 0.0f, 0.1f)) << "the first step runs at release";
  EXPECT_FALSE(dart.Used);
  h.Step();
  EXPECT_TRUE(dart.Used);
  EXPECT_EQ(finished, 1);
}

TEST_F(DartTest, PausedGameHoldsTheFlightAndTheLandingPushUntilItRuns) {
  Dart& dart = MakeDart(0, kHand);
  h.Step();
  Release(dart, {0.0f, 0.0f, 0.0f}, true);
  // Five steps put the dart in mid-flight, so the pause has a real movement to hold.
  h.Step(5);
  e.time().timeScale = 0.0f;
  const glm::vec3 held = dart.transform().Position();
  h.Step(30);
  EXPECT_EQ(dart.transform().Position(), held);
  EXPECT_FALSE(dart.Used);
  e.time().timeScale = 1.0f;

  // Reach the end of the path, then pause in the one frame before the flight's finishing step.
  ASSERT_TRUE(h.StepUntil([&] { return dart.transform().Position() == glm::vec3(0.0f); }, 300));
  // Confirms the gap that the test depends on: the dart is at the end point but its finishing step
  // is still to come. Without this check the pause could fall after the landing and prove nothing.
  ASSERT_FALSE(dart.Used);
  e.time().timeScale = 0.0f;
  h.Step();
  ASSERT_TRUE(dart.Used) << "the flight ends even though the game just paused";
  h.Step(20);
  EXPECT_LT(glm::length(TipOffset(dart)), 1e-5f) << "no push while paused";
  e.time().timeScale = 1.0f;
  float widest = 0.0f;
  for (int i = 0; i < 60; ++i) {
    h.Step();
    const glm::vec3 offset = TipOffset(dart);
    // Checked before std::max, which would hide a NaN: std::max(widest, NaN) returns widest, so
    // the bounds below could still pass.
    ASSERT_TRUE(std::isfinite(offset.x) && std::isfinite(offset.y) && std::isfinite(offset.z));
    widest = std::max(widest, glm::length(offset));
  }
  EXPECT_GT(widest, 0.15f) << "the landing swing comes when the game runs again, as at scale 1";
  // The upper bound catches a push that has grown out of proportion through the pause; the lower
  // one catches a push that was lost.
  EXPECT_LT(widest, 1.0f);
}

TEST_F(DartTest, FallingDartLeavesPlayAtReleaseAndTumblesAway) {
  Dart& dart = MakeDart(0, kHand);
  h.Step();
  int finished = 0;
  // The desk is 10 wide and centred on the origin, so it ends at x = 5. This point lies 3 units
  // past the edge, with nothing beneath it.
  const glm::vec3 beside{8.0f, 0.0f, 0.0f};
  Release(dart, beside, false, [&] { ++finished; });
  EXPECT_TRUE(dart.FallDart);
  EXPECT_EQ(log->Count(Events::UnregisterDart, &dart), 1) << "unregistered at release";
  ASSERT_NE(dart.FallDartRigidbody, nullptr);
  EXPECT_FALSE(dart.gameObject().GetComponent<engine::Collider>()->isTrigger);
  // The ends' bodies and the body collider are looked for only after a step, while the checks
  // above hold as soon as Throw returns.
  h.Step();
  EXPECT_EQ(dart.TopRigidbody(), nullptr);
  EXPECT_EQ(dart.BottomRigidbody(), nullptr);
  EXPECT_EQ(dart.BodyCollider, nullptr);
  EXPECT_EQ(dart.gameObject().transform().Find("BodyCollider"), nullptr);

  ASSERT_TRUE(h.StepUntil([&] { return dart.transform().Position() == beside; }, 300)) << "it flies the whole path";
  // Same two-stage ending as a standing dart: reaching the end point comes one frame before Used
  // and the callback.
  EXPECT_FALSE(dart.Used);
  EXPECT_EQ(finished, 0);
  h.Step();
  EXPECT_TRUE(dart.Used);
  EXPECT_EQ(finished, 1);
  h.StepSeconds(0.5f);
  EXPECT_LT(dart.transform().Position().y, -0.5f) << "then falls under physics";
  EXPECT_EQ(finished, 1);
  // The count is taken again after the fall, so a second unregistration on landing or while
  // tumbling would show up here. No BlowAway is sent, as nothing knocked this dart off.
  EXPECT_EQ(log->Count(Events::UnregisterDart, &dart), 1);
  EXPECT_EQ(log->Count(Events::BlowAway, &dart), 0);
}

TEST_F(DartTest, FallingDartBouncesUpAndBackOffATrap) {
  // The trap's top is at y = -2.75 and the throw below ends at y = -1, so the dart has to drop
  // onto it under physics.
  MakeBox("Trap", {8.0f, -3.0f, 0.0f}, {4.0f, 0.5f, 4.0f}, engine::LayerMask::kTrap, "Trap");
  Dart& dart = MakeDart(0, kHand);
  h.Step();
  Release(dart, {8.0f, -1.0f, 0.0f}, false);
  ASSERT_TRUE(h.StepUntil([&] { return dart.Used; }, 300));
  bool falling = false;
  std::optional<glm::vec3> bounce;
  for (int i = 0; i < 120 && !bounce; ++i) {
    h.Step();
    const glm::vec3 v = dart.FallDartRigidbody->velocity();
    // An upward speed counts as a bounce only after a downward one has been seen; otherwise any
    // upward motion left from the flight's end could be mistaken for it.
    if (v.y < 0.0f) falling = true;
    if (falling && v.y > 0.0f) bounce = v;
  }
  ASSERT_TRUE(bounce.has_value()) << "it bounced off the trap";
  // Up at 4 (less one step of gravity); each horizontal part -2 or 0, never +2.
  EXPECT_NEAR(bounce->y, 4.0f, 0.5f);
  for (float part : {bounce->x, bounce->z}) EXPECT_TRUE(std::fabs(part) < 0.3f || std::fabs(part + 2.0f) < 0.3f) << part;
}

TEST_F(DartTest, StacksOnTheDartBelowAndTakingItAwayUnlinksThem) {
  Dart& lower = StandingDart(1, {0.5f, 0.0f, 0.0f});
  // Switched on by hand, so that finding it off after the landing shows the landing did it.
  lower.CrownRef->SetActive(true);
  Dart& upper = MakeDart(0, kHand);
  h.Step();
  // A reach of 10 would easily cover the opposing dart below, so its staying in play shows that
  // the stacked landing sent no wave, not that the wave fell short.
  upper.WaveScope = 10.0f;
  upper.DartConnectTo = &lower;
  // The stacked dart's point goes one dart length above the lower one's: (0.5, 1.2, 0).
  const glm::vec3 onTop = lower.transform().Position() + glm::vec3(0.0f, kDartLength, 0.0f);
  Release(upper, onTop, true);
  ASSERT_TRUE(h.StepUntil([&] { return upper.Used; }, 300));

  EXPECT_EQ(lower.DartConnectBy, &upper);
  EXPECT_FALSE(lower.CrownRef->ActiveSelf()) << "the crown goes to no dart that carries another";
  // Unlike a dart in the desk, whose bottom stays kinematic, the bottom of a stacked dart must be
  // free to follow the lower dart's swinging top through the fixed joint.
  EXPECT_FALSE(upper.BottomRigidbody()->isKinematic);
  auto* joint = upper.BottomRef->GetComponent<engine::FixedJoint>();
  ASSERT_NE(joint, nullptr);
  EXPECT_EQ(joint->connectedBody(), lower.TopRigidbody());
  EXPECT_FALSE(lower.FallDart) << "a stacked landing sends no shock wave";
  h.StepSeconds(3.0f);
  EXPECT_LT(glm::distance(upper.BottomRef->transform().Position(), lower.TopRef->transform().Position()), 0.05f)
      << "the upper dart stands on the lower one's top";

  upper.BeTakeAway();
  // Both directions of the link must be cleared, or one dart would go on treating the other as its
  // neighbour.
  EXPECT_EQ(lower.DartConnectBy, nullptr);
  EXPECT_EQ(upper.DartConnectTo, nullptr);
  EXPECT_TRUE(upper.FallDart);
  // Read before any step, so gravity hasn't changed the speed yet and an exact comparison works.
  EXPECT_EQ(upper.FallDartRigidbody->velocity(), glm::vec3(0.0f, 8.0f, -8.0f));
  h.Step();
  // The joint is looked for after a step, not straight after the call.
  EXPECT_EQ(upper.BottomRef->GetComponent<engine::FixedJoint>(), nullptr);
  // Repeats the call on a dart already out of play; the counts below must not rise.
  upper.BeTakeAway();
  EXPECT_EQ(log->Count(Events::UnregisterDart, &upper), 1) << "a dart leaves play once";
  EXPECT_EQ(log->Count(Events::BlowAway, &upper), 0);
}

TEST_F(DartTest, HardModeStacksStiffly) {
  Dart& lower = StandingDart(0, {0.0f, 0.0f, 0.0f});
  Dart& upper = MakeDart(0, kHand);
  // Set before the step that starts the dart, so the mode is in place from its first frame.
  upper.HardDartMode = true;
  h.Step();
  upper.DartConnectTo = &lower;
  Release(upper, {0.0f, kDartLength, 0.0f}, true);
  ASSERT_TRUE(h.StepUntil([&] { return upper.Used; }, 300));
  const auto* swing = upper.SwingJoint->GetComponent<engine::ConfigurableJoint>();
  // All five drives of the swing joint must carry the same values, covering both the linear and
  // the angular ones.
  const engine::JointDrive hard{1024.0f, 0.0f};
  for (const engine::JointDrive* drive :
       {&swing->xDrive, &swing->yDrive, &swing->zDrive, &swing->angularXDrive, &swing->angularYZDrive})
    EXPECT_EQ(*drive, hard);
  EXPECT_TRUE(lower.TopRigidbody()->isKinematic) << "the dart below is held in place";
  h.StepSeconds(4.0f);
  EXPECT_LT(glm::length(TipOffset(upper)), 0.05f) << "the hard mode holds the dart upright";
}

TEST_F(DartTest, ShockWaveKnocksOffOneOpposingLoneDartInReach) {
  // In reach (WaveScope 3: radius 1.5): two opposing lone darts, one of the own side, one opposing dart that
  // carries another. Out of reach: one opposing lone dart.
  Dart& ownSide = StandingDart(0, {-1.0f, 0.0f, 0.0f});
  Dart& carrier = StandingDart(1, {0.0f, 0.0f, -1.0f});
  Dart& carried = StandingDart(0, {0.0f, kDartLength, -1.0f}, &carrier);
  Dart& near1 = StandingDart(1, {1.0f, 0.0f, 0.0f});
  Dart& near2 = StandingDart(1, {0.0f, 0.0f, 1.2f});
  Dart& far = StandingDart(1, {3.5f, 0.0f, 0.0f});
  // Makes sure the stack really formed. If the link were missing, the carrier would be just
  // another lone dart and its sparing would say nothing about carriers.
  ASSERT_EQ(carrier.DartConnectBy, &carried);

  Dart& wave = MakeDart(0, kHand);
  h.Step();
  wave.WaveScope = 3.0f;
  Release(wave, {0.0f, 0.0f, 0.0f}, true);
  ASSERT_TRUE(h.StepUntil([&] { return wave.Used; }, 300));

  // Both candidates are in reach, at distances 1.0 and 1.2, and the test leaves open which of them
  // goes. It only requires that exactly one does, and then follows that one.
  const int blown = (near1.FallDart ? 1 : 0) + (near2.FallDart ? 1 : 0);
  EXPECT_EQ(blown, 1) << "one dart per wave";
  for (const Dart* kept : {&ownSide, &carrier, &carried, &far}) EXPECT_FALSE(kept->FallDart) << kept->gameObject().name;
  Dart& victim = near1.FallDart ? near1 : near2;
  EXPECT_EQ(log->Count(Events::UnregisterDart, &victim), 1);
  EXPECT_EQ(log->Count(Events::BlowAway, &victim), 1);
  // Unregistered first, then reported blown away.
  int unregisterAt = -1, blowAt = -1;
  for (size_t i = 0; i < log->entries.size(); ++i) {
    if (log->entries[i].dart != &victim) continue;
    if (log->entries[i].event == Events::UnregisterDart) unregisterAt = static_cast<int>(i);
    if (log->entries[i].event == Events::BlowAway) blowAt = static_cast<int>(i);
  }
  EXPECT_LT(unregisterAt, blowAt);
  // Away from the landing dart and up.
  const glm::vec3 away = glm::normalize(victim.transform().Position() - wave.transform().Position());
  const glm::vec3 velocity = victim.FallDartRigidbody->velocity();
  // For the dart at (1, 0, 0) and a landing at the origin, the direction is (1, 0, 0) and the
  // velocity (16, 8, 0); for the one at (0, 0, 1.2) it is (0, 8, 16).
  const glm::vec3 expected = away * 16.0f + glm::vec3(0.0f, 8.0f, 0.0f);
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(velocity[k], expected[k], 1e-4f);
  ASSERT_NE(e.FindByName("ShockWave"), nullptr);
  EXPECT_NEAR(e.FindByName("ShockWave")->transform().Position().y, 0.05f, 1e-5f);
}

// One wave per row, each at its own spot; the dart beside the spot is the only one it could reach.
TEST_F(DartTest, ShockWaveSparesOwnSideCarriersFallenDartsAndWhatIsOutOfReach) {
  // Apart from the first row, which shows the wave working, each row changes one condition that
  // must spare the dart. WaveScope is a diameter: 3 gives a radius of 1.5, so an offset of 1 is in
  // reach and 2 is not.
  struct Case {
    const char* name;
    int otherType;
    float offset;  // from the landing point, along z
    bool carries;  // a dart of the wave's own side stands on it
    bool fallen;
    bool onMarkAdder;
    float waveScope;
    bool blown;
  };
  const Case cases[] = {
      {"opposing lone dart in reach", 1, 1.0f, false, false, false, 3.0f, true},
      {"own side in reach", 0, 1.0f, false, false, false, 3.0f, false},
      {"opposing dart carrying one", 1, 1.0f, true, false, false, 3.0f, false},
      {"opposing dart out of play", 1, 1.0f, false, true, false, 3.0f, false},
      {"landing on a mark adder", 1, 1.0f, false, false, true, 3.0f, false},
      {"reach 0, half a unit beside", 1, 0.5f, false, false, false, 0.0f, false},
      {"out of reach", 1, 2.0f, false, false, false, 3.0f, false},
  };
  int row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Lays the rows out on a grid 3 units apart: x runs -4.5, -1.5, 1.5, 4.5, at z = -1.5 for the
    // first four rows and z = 1.5 for the rest. Row 5 lands at (-1.5, 0, 1.5). Darts of earlier
    // rows stay on the desk, so the spacing must exceed the wave's radius of 1.5.
    const glm::vec3 spot{-4.5f + 3.0f * static_cast<float>(row % 4), 0.0f, row < 4 ? -1.5f : 1.5f};
    ++row;
    // The pad's top is level with the desk, so the landing height is the same as in the other
    // rows.
    MarkAdder* adder = c.onMarkAdder ? &MakeMarkAdder(spot, 0.0f) : nullptr;
    Dart& other = StandingDart(c.otherType, spot + glm::vec3(0.0f, 0.0f, c.offset), nullptr, 0.0f);
    Dart* carried = c.carries ? &StandingDart(0, other.transform().Position() + glm::vec3(0.0f, kDartLength, 0.0f),
                                              &other, 0.0f)
                              : nullptr;
    // Only the flag is set, which marks the dart as out of play without giving it a falling body.
    // A body found later could then only come from the wave.
    if (c.fallen) other.FallDart = true;
    Dart& dart = MakeDart(0, kHand);
    h.Step();
    dart.WaveScope = c.waveScope;
    if (adder) {
      // The dart and the adder point at each other, and both links are set before the release so
      // that the landing finds them.
      dart.MarkAdderRef = adder;
      adder->DartRef = &dart;
    }
    Release(dart, spot, true);
    ASSERT_TRUE(h.StepUntil([&] { return dart.Used; }, 300));
    EXPECT_EQ(log->Count(Events::BlowAway, &other), c.blown ? 1 : 0);
    // Checks the effect as well as the event: a knocked dart has a falling body, a spared one has
    // none.
    EXPECT_EQ(other.FallDartRigidbody != nullptr, c.blown);
    if (carried) {
      EXPECT_EQ(log->Count(Events::BlowAway, carried), 0);
    }
  }
}

TEST_F(DartTest, TakenAwayFromAMarkAdderFreesIt) {
  MarkAdder& adder = MakeMarkAdder({2.0f, 0.0f, 0.0f});
  Dart& dart = StandingDart(1, {2.0f, 0.1f, 0.0f});
  // Linked by hand in both directions, since the dart was placed here without going through a
  // thrower.
  dart.MarkAdderRef = &adder;
  adder.DartRef = &dart;
  dart.BeTakeAway();
  EXPECT_EQ(adder.DartRef, nullptr);
  EXPECT_EQ(dart.MarkAdderRef, nullptr);
  EXPECT_EQ(log->Count(Events::UnregisterDart, &dart), 1);
  h.StepSeconds(1.0f);
  // The desk is 6 deep, so its back edge is at z = -3. Starting at z = 0 with the backward speed
  // of 8 seen in the stacking test, one second is enough to pass it.
  EXPECT_LT(dart.transform().Position().z, -3.0f) << "knocked back off the desk";
}

TEST_F(DartTest, SkinShowsThePendantOfThatIdOnly) {
  struct Case {
    std::optional<std::string> skin;
    const char* shownChild;  // null: no pendant child shown
    bool lineShown;
  };
  // The order matters, as one dart goes through all rows: after "11", the unknown "99" must hide
  // the old pendant yet keep the line. The final "1" shows that ids are matched whole, since "11"
  // begins with the same digit. No skin and an empty one both hide everything.
  const Case cases[] = {
      {std::nullopt, nullptr, false}, {std::string(), nullptr, false}, {"3", "3", true},
      {"11", "11", true},             {"99", nullptr, true},           {"1", "1", true},
  };
  Dart& dart = MakeDart(0, kHand);
  h.Step();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.skin.value_or("none"));
    dart.SetSkin(c.skin);
    EXPECT_EQ(dart.PendantLine->gameObject().ActiveSelf(), c.lineShown);
    EXPECT_EQ(dart.PendantLineConnectPoint->ActiveSelf(), c.lineShown);
    int shown = 0;
    for (engine::Transform* child : dart.Pendant->transform().Children()) {
      // Tested in the hierarchy, so a child also counts as hidden when its parent is off.
      if (!child->gameObject().ActiveInHierarchy()) continue;
      ++shown;
      EXPECT_EQ(child->gameObject().name, c.shownChild);
    }
    EXPECT_EQ(shown, c.shownChild ? 1 : 0);
  }
  // The line hangs from the pendant to the top.
  h.Step();
  EXPECT_EQ(dart.PendantLine->GetPosition(0), dart.Pendant->transform().Position());
  EXPECT_EQ(dart.PendantLine->GetPosition(1), dart.TopRef->transform().Position());
}

TEST_F(DartTest, FlameStopsOneSecondAfterTheFlight) {
  Dart& dart = MakeDart(0, {0.0f, 0.0f, 0.0f});
  h.Step();
  dart.FireVFX->Play();
  // A path of no length ends at once, so the second of burning can be timed from a known frame.
  dart.Throw(engine::Spline(glm::vec3(0.0f), glm::vec3(0.0f), glm::vec3(0.0f)), nullptr, true);
  h.Step(2);
  ASSERT_TRUE(dart.Used);
  // Brackets the one-second delay: still burning after 0.9 seconds, out after 1.1.
  h.StepSeconds(0.9f);
  EXPECT_TRUE(dart.FireVFX->IsPlaying());
  h.StepSeconds(0.2f);
  EXPECT_FALSE(dart.FireVFX->IsPlaying());
}

// Every dart reshapes its body every frame and a flight searches its path: none of it allocates once warm.
TEST_F(DartTest, TwentyDartsOnTheDeskAndAFlightAllocateNothingPerFrame) {
  if (!deskdarts::testing::AllocationCounter::Supported()) GTEST_SKIP() << "counts only under AddressSanitizer";
  Dart* last = nullptr;
  // Two rows of ten, 0.8 apart from x = -4 to 3.2, with the sides alternating. No settling time is
  // given, so the last ones are still swinging when the count is made.
  for (int i = 0; i < 20; ++i)
    last = &StandingDart(i % 2, {-4.0f + 0.8f * static_cast<float>(i % 10), 0.0f, i < 10 ? -1.0f : 1.0f}, nullptr,
                         0.0f);
  // The landings' wave effects are gone by then; the last darts still swing.
  h.StepSeconds(0.5f);
  // Thrown from 40 units back: about 40.5 units in a straight line, which is at least 1.6 seconds
  // or some 100 frames. The 3 steps of warm-up and the 20 counted ones thus fit well inside the
  // flight.
  Dart& flying = MakeDart(0, {-4.0f, 5.0f, 40.0f});
  h.Step();
  Release(flying, {0.0f, 0.0f, 0.0f}, true);
  // Lets the flight make its first-use allocations before the counting starts.
  h.Step(3);
  const uint64_t bodyVersion = last->BodyPath->Version();
  size_t allocations = 0;
  {
    deskdarts::testing::AllocationCounter counter;
    h.Step(20);
    // Read inside the block, so the checks below, which may allocate themselves, are not counted.
    allocations = counter.count();
  }
  ASSERT_FALSE(flying.Used) << "the window must fall inside the flight";
  // A body that no longer changed would make the zero count meaningless; a new version number
  // shows that the path was rebuilt during the window.
  ASSERT_NE(last->BodyPath->Version(), bodyVersion) << "and the swing of the last darts";
  EXPECT_EQ(allocations, 0u);
}

}  // namespace
}  // namespace dart_test
