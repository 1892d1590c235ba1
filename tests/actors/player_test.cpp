// The thrower: the dart in the hand, the throw path, the release at the throw clip's event (and without it),
// where the release settles the dart, the thrower's place and its reaction to the winner.
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "actors/player.h"
#include "actors/player_model.h"
#include "core/ani_event.h"
#include "core/game_data_key.h"
#include "core/game_data_manager.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/effects/particle_effect.h"
#include "engine/log.h"
#include "engine/render/renderables.h"
#include "engine/render/tube_renderer.h"
#include "tests/actors/dart_fixture.h"

namespace dart_test {
namespace {

constexpr float kReleaseAt = 0.5f;  // clip seconds of the release event

// The thrower starts without an animator, and tests that need one call AddRig. Everything a dart
// takes from the hand is set here, so later checks compare against these fields instead of
// repeating numbers.
struct PlayerTest : ArenaTest {
  Player* player = nullptr;
  PlayerModel* model = nullptr;
  engine::GameObject* hand = nullptr;
  engine::GameObject* placeholder = nullptr;

  PlayerTest() {
    engine::GameObject& root = e.CreateObject("Player");
    root.transform().SetPosition({-4.0f, 0.0f, 10.0f});
    player = &root.AddComponent<Player>();
    player->DartTemplate = DartPrefab(look);
    player->BufferCheckSizeZ = 1.0f;
    // Handed to the dart when ThrowDart is called, before the release.
    player->DartWaveScope = 1.6f;

    engine::GameObject& character = e.CreateObject("PlayerModel", &root.transform());
    model = &character.AddComponent<PlayerModel>();
    player->PlayerModelRef = model;
    hand = &e.CreateObject("Hand", &character.transform());
    hand->transform().SetLocalPosition({0.6f, 5.0f, 0.3f});
    placeholder = &e.CreateObject("DartInHand", &hand->transform());
    // The placeholder's offset, rotation and scale all differ from the defaults, so a dart that
    // failed to copy one of them would be noticed.
    placeholder->transform().SetLocalPosition({0.0f, -0.05f, 0.25f});
    placeholder->transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    placeholder->transform().SetLocalScale(glm::vec3(0.8f));
    model->DartInHand = placeholder;

    engine::GameObject& path = e.CreateObject("ThrowPath");
    // The tube draws through the mesh renderer on the same object, so showing or hiding the path
    // means switching this flag, which starts off.
    path.AddComponent<engine::MeshRenderer>().visible = false;
    player->ThrowPath = &path.AddComponent<engine::TubeRenderer>();
    // The path's points are world positions, so the tube must not apply its own transform to them.
    player->ThrowPath->worldSpace = true;
  }

  // A rig as the characters have: "ThrowA" from any state, back to idle, the release event inside the clip.
  engine::Animator& AddRig(bool withThrowTransition = true, bool withEvent = true) {
    // Animator and event relay go on the model's own object, where the tests look them up. The two
    // flags each take away one link between the throw trigger and the release, to reach the
    // fallbacks of ThrowDart.
    auto& animator = model->gameObject().AddComponent<engine::Animator>();
    model->gameObject().AddComponent<QuillfenGames::AniEvent>();
    animator.AddState("Idle", nullptr);
    auto clip = std::make_shared<engine::AnimationClip>("ThrowA", 1.0f, false);
    if (withEvent) clip->Event(kReleaseAt, "OnThrowDart");
    // A second event after the release one, which must not cause a release of its own.
    clip->Event(0.8f, "OnFootDown");
    animator.AddState("ThrowA", clip, "Idle");
    if (withThrowTransition) animator.AddTransition({"", "ThrowA", "ThrowA"});
    // The reactions to a winner have a state and a trigger each but no clip.
    for (const char* trigger : {"Dance", "Sad"}) {
      animator.AddState(trigger, nullptr);
      animator.AddTransition({"", trigger, trigger});
    }
    model->AnimatorRef = &animator;
    return animator;
  }

  // Init comes first, as it puts the thrower in place for the level type; PrepareDart then fills
  // CurrentDart, and the step gives the new dart its first frame. The returned reference stays
  // usable after the release, when CurrentDart is null.
  Dart& Ready(LevelType type = LevelType::Reward) {
    player->Init(type);
    player->PrepareDart();
    h.Step();
    return *player->CurrentDart;
  }
};

TEST_F(PlayerTest, PreparedDartSitsInTheHandAndTakesTheThrowersSide) {
  player->DartType = 1;
  // Set before Init, which leaves the flag on for this level type; PrepareDart passes it on to the
  // dart as HardDartMode.
  player->StackDartMode = true;
  Dart& dart = Ready();
  EXPECT_EQ(dart.transform().Parent(), &hand->transform());
  EXPECT_EQ(dart.transform().LocalPosition(), placeholder->transform().LocalPosition());
  // A quaternion and its negative are the same rotation, hence the absolute value. A dot product
  // above 0.99999 means the two differ by about half a degree at most.
  EXPECT_GT(std::fabs(glm::dot(dart.transform().LocalRotation(), placeholder->transform().LocalRotation())), 0.99999f);
  EXPECT_EQ(dart.transform().LocalScale(), placeholder->transform().LocalScale());
  EXPECT_EQ(dart.DartType, 1);
  EXPECT_EQ(dart.ModelRenderers.front()->material.color, look.sideColors[1]) << "coloured on its first frame";
  EXPECT_TRUE(dart.HardDartMode);
  EXPECT_EQ(log->Count(Events::RegisterDart, &dart), 1);

  player->SetDartFireStatus(true);
  EXPECT_TRUE(dart.FireVFX->IsPlaying());
  player->SetDartFireStatus(false);
  EXPECT_FALSE(dart.FireVFX->IsPlaying());
}

TEST_F(PlayerTest, ThrowPathRunsFromTheHandOverTheApexToTheTarget) {
  Ready();
  const glm::vec3 target{1.0f, 0.0f, -2.0f};
  player->SetTargetPosition(target);
  const glm::vec3 h0 = placeholder->transform().Position();
  const auto& points = player->ThrowPathSpline()->Points();
  EXPECT_EQ(points[0].position, h0);
  // The middle point is the midpoint of hand and target raised by 6. With the hand at height 4.95
  // and the target at height 0 it lies at 2.475 + 6 = 8.475.
  EXPECT_EQ(points[1].position, (h0 + target) * 0.5f + glm::vec3(0.0f, 6.0f, 0.0f));
  EXPECT_EQ(points[2].position, target);
  EXPECT_EQ(player->TargetPosition, target);
  auto* tube = player->ThrowPath->gameObject().GetComponent<engine::MeshRenderer>();
  player->SetThrowPathVisible(true);
  EXPECT_TRUE(tube->visible);
  player->SetThrowPathVisible(false);
  EXPECT_FALSE(tube->visible);
}

TEST_F(PlayerTest, ReleasesAtTheThrowClipsEventFrameWithTheAimCurrentThen) {
  engine::Animator& animator = AddRig();
  Dart& dart = Ready();
  player->SetTargetPosition({2.0f, 0.0f, 2.0f});
  const int64_t thrownAt = e.time().frameCount;
  std::optional<int64_t> releasedAt;
  float clipTimeAtRelease = 0.0f;
  int throws = 0;
  player->ThrowDart(
      [&] {
        ++throws;
        releasedAt = e.time().frameCount;
        clipTimeAtRelease = animator.StateTime();
        EXPECT_EQ(dart.transform().Parent(), nullptr) << "out of the hand";
        // During the callback the dart has left its parent but is still the current one, so a
        // callback can reach it through the player; the field is cleared afterwards.
        EXPECT_EQ(player->CurrentDart, &dart);
      },
      nullptr);
  EXPECT_EQ(dart.WaveScope, 1.6f);
  // Ten steps are about 0.17 s, well before the event at 0.5 s.
  h.Step(10);
  EXPECT_EQ(dart.transform().Parent(), &hand->transform()) << "still in the hand before the event";
  const glm::vec3 lastAim{-1.0f, 0.0f, 1.0f};
  // Aiming again during the wind-up must take effect, because the end point is settled at the
  // release and not when ThrowDart is called.
  player->SetTargetPosition(lastAim);
  ASSERT_TRUE(h.StepUntil([&] { return releasedAt.has_value(); }, 120));
  // The event at 0.5 s of the clip fires in the 30th animation step after the trigger.
  EXPECT_EQ(*releasedAt - thrownAt, 30);
  // An event fires in the step that passes its time, so the clip may be up to one frame beyond it.
  EXPECT_NEAR(clipTimeAtRelease, kReleaseAt, 1.0f / 60.0f + 1e-4f);
  EXPECT_EQ(player->CurrentDart, nullptr);
  EXPECT_EQ(player->OnThrowAction, nullptr) << "called once, then forgotten";
  ASSERT_TRUE(h.StepUntil([&] { return dart.Used; }, 300));
  EXPECT_EQ(dart.transform().Position(), lastAim);
  h.StepSeconds(1.0f);
  // The extra second runs past the later foot event and the end of the clip, either of which could
  // have released a second time.
  EXPECT_EQ(throws, 1);
}

TEST_F(PlayerTest, ReleasesEvenWhenTheRigCannotRaiseTheEvent) {
  struct Case {
    const char* name;
    bool rig, transition, event;
    int framesAfterThrow;  // the frame of the release
  };
  // Without an animator the release comes in the next frame. With an animator that cannot enter
  // the throw state it takes one frame more to find that out.
  const Case cases[] = {
      {"no animator", false, false, false, 1},
      {"no throw transition", true, false, false, 2},
      // The clip ends after 60 steps; the frame after shows it has left for idle.
      {"clip without the event", true, true, false, 61},
  };
  std::vector<std::string> lines;
  // The sink writes into the local vector, so the previous sink is put back before the test
  // returns.
  const auto previous = engine::log::SetSink([&](engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lines.clear();
    if (c.rig) AddRig(c.transition, c.event);
    Dart& dart = Ready();
    player->SetTargetPosition({0.0f, 0.0f, 1.0f});
    const int64_t thrownAt = e.time().frameCount;
    std::optional<int64_t> releasedAt;
    player->ThrowDart([&] { releasedAt = e.time().frameCount; }, nullptr);
    ASSERT_TRUE(h.StepUntil([&] { return releasedAt.has_value(); }, 300));
    EXPECT_EQ(*releasedAt - thrownAt, c.framesAfterThrow);
    ASSERT_EQ(lines.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // the reason that follows the prefix is left open.
    EXPECT_EQ(lines[0].rfind("Player:ThrowDart release without animation event: ", 0), 0u) << lines[0];
    EXPECT_TRUE(h.StepUntil([&] { return dart.Used; }, 300));
    if (c.rig) {
      // The rig is taken down so that the next case starts without one. The reference is cleared
      // along with it, since it would otherwise point at a destroyed animator, and the step lets
      // the removal finish.
      e.Destroy(*model->gameObject().GetComponent<engine::Animator>());
      e.Destroy(*model->gameObject().GetComponent<QuillfenGames::AniEvent>());
      model->AnimatorRef = nullptr;
      h.Step();
    }
  }
  engine::log::SetSink(previous);
}

TEST_F(PlayerTest, OnlyTheReleaseEventReleases) {
  engine::Animator& animator = AddRig();
  Dart& dart = Ready();
  int finished = 0;
  // A null throw callback is accepted, and the dart is still released and flies.
  player->ThrowDart(nullptr, [&] { ++finished; });
  auto* relay = model->gameObject().GetComponent<QuillfenGames::AniEvent>();
  // These two go straight to the relay, before the clip reaches its own event. The second differs
  // from the real name in letter case alone, so names are compared exactly.
  relay->OnAction("OnFootDown");
  relay->OnAction("onthrowdart");
  EXPECT_EQ(player->CurrentDart, &dart);
  ASSERT_TRUE(h.StepUntil([&] { return player->CurrentDart == nullptr; }, 120));
  // The throw state is still active, so the release came from the event inside the clip and not
  // from the fallback at its end.
  EXPECT_TRUE(animator.IsInState("ThrowA"));
  ASSERT_TRUE(h.StepUntil([&] { return dart.Used; }, 300));
  h.Step();
  EXPECT_EQ(finished, 1);
  EXPECT_NE(player->OnThrowFinishAction, nullptr) << "kept until the next throw replaces it";
}

TEST_F(PlayerTest, ThrownDartLandsFallsOrStacksWhereTheAimPointSays) {
  AddRig();
  Dart& standing = StandingDart(1, {-1.0f, 0.0f, 0.0f});
  struct Case {
    const char* name;
    glm::vec3 aim;
    glm::vec3 end;
    bool stands;
    Dart* on;
  };
  // The third aim lies about 0.28 from the standing dart, near enough to count as over it, and the
  // end point moves to that dart's x and z, one dart length up.
  const Case cases[] = {
      {"on the desk", {1.0f, 0.0f, 0.5f}, {1.0f, 0.0f, 0.5f}, true, nullptr},
      {"beside the desk", {8.0f, 0.0f, 0.0f}, {8.0f, 0.0f, 0.0f}, false, nullptr},
      {"over a standing dart", {-0.8f, 0.0f, 0.2f}, {-1.0f, kDartLength, 0.0f}, true, &standing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Dart& dart = Ready();
    player->SetTargetPosition(c.aim);
    int finished = 0;
    bool unregisteredAtRelease = false;
    player->ThrowDart([&] {}, [&] { ++finished; });
    ASSERT_TRUE(h.StepUntil([&] { return player->CurrentDart == nullptr; }, 120));
    // Counted as soon as the dart leaves the hand: a dart that will not stand is out of play from
    // the release on, not from its landing.
    unregisteredAtRelease = log->Count(Events::UnregisterDart, &dart) == 1;
    EXPECT_EQ(unregisteredAtRelease, !c.stands);
    // The release replaces the aim with the settled end point, so TargetPosition no longer holds
    // what SetTargetPosition was given.
    EXPECT_EQ(player->TargetPosition, c.end);
    EXPECT_EQ(dart.DartConnectTo, c.on);
    ASSERT_TRUE(h.StepUntil([&] { return dart.Used; }, 300));
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(dart.StandOnDesk, c.stands);
    EXPECT_EQ(dart.FallDart, !c.stands);
    if (c.stands) {
      EXPECT_EQ(dart.transform().Position(), c.end);
    }
    if (c.on) {
      // The upper dart already points down at the release; after the landing the lower dart must
      // point back up.
      EXPECT_EQ(c.on->DartConnectBy, &dart);
    }
    h.StepSeconds(1.0f);
    if (!c.stands) {
      EXPECT_LT(dart.transform().Position().y, -1.0f) << "it fell past the desk";
    }
    // Counted again at the end, because neither the landing nor the fall may unregister the dart a
    // second time.
    EXPECT_EQ(log->Count(Events::UnregisterDart, &dart), c.stands ? 0 : 1);
  }
}

// The release's decision, case by case, with the dart in the hand.
TEST_F(PlayerTest, ReleaseSettlesTheEndPointFromWhatLiesUnderTheAim) {
  // The objects stand far enough apart for each aim below to meet one of them. They stay in place
  // for the whole table, so a case must leave nothing behind that changes the next.
  MakeBox("Trap", {3.5f, 0.05f, 2.0f}, {1.0f, 0.1f, 1.0f}, engine::LayerMask::kTrap, "Trap");
  MarkAdder& freeAdder = MakeMarkAdder({-3.0f, 0.0f, -1.5f}, 0.12f);
  MarkAdder& adderWithLone = MakeMarkAdder({0.0f, 0.0f, -1.5f});
  MarkAdder& adderWithPile = MakeMarkAdder({3.0f, 0.0f, -1.5f});
  Dart& lone = StandingDart(1, {-2.0f, 0.0f, 1.5f});
  Dart& pileBottom = StandingDart(1, {0.0f, 0.0f, 1.5f});
  StandingDart(0, {0.0f, kDartLength, 1.5f}, &pileBottom);
  Dart& fallen = StandingDart(1, {2.0f, 0.0f, 0.5f});
  fallen.FallDart = true;  // left play, its collider still there
  Dart& onAdder = StandingDart(1, {0.0f, 0.1f, -1.5f});
  // The link between a dart and its mark adder is held on both sides, so both are set by hand
  // here.
  onAdder.MarkAdderRef = &adderWithLone;
  adderWithLone.DartRef = &onAdder;
  Dart& adderBottom = StandingDart(1, {3.0f, 0.1f, -1.5f});
  Dart& adderTop = StandingDart(0, {3.0f, 0.1f + kDartLength, -1.5f}, &adderBottom);
  adderWithPile.DartRef = &adderBottom;
  ASSERT_EQ(adderBottom.DartConnectBy, &adderTop);
  // Read from the transform because a pile pushes the dart away from this point. For an aim level
  // with it, the offset (0.3, 0, 0.4) has length 0.5 and is stretched to (0.6, 0, 0.8), so the end
  // is (3.6, 0, -0.7).
  const glm::vec3 pad = adderWithPile.transform().Position();

  struct Case {
    const char* name;
    glm::vec3 aim;
    bool stands;
    std::optional<glm::vec3> end;  // none: checked below
    Dart* connectTo;
    MarkAdder* adder;
  };
  // A lone dart is stacked upon even when it stands in a mark adder: its base at 0.1 plus a dart
  // length of 1.2 gives 1.3. The dart that left play is treated as bare desk although its collider
  // is still there. An aim at 4.9 already counts as beside the desk, so the outermost strip does
  // not hold a dart.
  const Case cases[] = {
      {"trap on the desk", {3.6f, 0.0f, 2.1f}, false, glm::vec3(3.6f, 0.75f, 2.1f), nullptr, nullptr},
      {"beside the desk", {6.0f, 0.0f, 0.0f}, false, glm::vec3(6.0f, 0.0f, 0.0f), nullptr, nullptr},
      {"inside the edge by 0.1", {4.9f, 0.0f, 0.0f}, false, glm::vec3(4.9f, 0.0f, 0.0f), nullptr, nullptr},
      {"bare desk", {1.5f, 0.0f, -0.2f}, true, glm::vec3(1.5f, 0.0f, -0.2f), nullptr, nullptr},
      {"free mark adder", {-2.8f, 0.0f, -1.3f}, true, glm::vec3(-3.0f, 0.12f, -1.5f), nullptr, &freeAdder},
      {"mark adder with a lone dart", {0.3f, 0.0f, -1.2f}, true, glm::vec3(0.0f, 1.3f, -1.5f), &onAdder, nullptr},
      // One unit from the pad's centre towards the aim point (height included).
      {"mark adder with a pile", {3.3f, 0.0f, -1.1f}, true,
       pad + glm::normalize(glm::vec3(3.3f, 0.0f, -1.1f) - pad), nullptr, nullptr},
      {"lone dart", {-1.8f, 0.0f, 1.5f}, true, glm::vec3(-2.0f, kDartLength, 1.5f), &lone, nullptr},
      {"dart that carries one", {0.2f, 0.0f, 1.4f}, true, std::nullopt, nullptr, nullptr},
      {"dart that left play", {2.1f, 0.0f, 0.5f}, true, glm::vec3(2.1f, 0.0f, 0.5f), nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    player->PrepareDart();
    Dart& dart = *player->CurrentDart;
    // Written directly, and FixTargetPosition is called without a throw, so the decision is
    // checked with no clip or flight involved.
    player->TargetPosition = c.aim;
    EXPECT_EQ(player->FixTargetPosition(), c.stands);
    const glm::vec3 end = player->TargetPosition;
    if (c.end) {
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(end[k], (*c.end)[k], 1e-4f) << k;
    } else {
      // Scattered within half a unit around the lower dart of the pile, unlinked.
      EXPECT_LE(std::fabs(end.x - 0.0f), 0.5f);
      EXPECT_LE(std::fabs(end.z - 1.5f), 0.5f);
      // The scattered end is on the desk, not at the height of the pile, since the dart stands
      // beside it.
      EXPECT_EQ(end.y, 0.0f);
    }
    EXPECT_EQ(dart.DartConnectTo, c.connectTo);
    EXPECT_EQ(dart.MarkAdderRef, c.adder);
    if (c.adder) {
      EXPECT_EQ(c.adder->DartRef, &dart);
    }
    e.Destroy(dart.gameObject());
    // Settling the dart claimed the mark adder at once, so it is released here; otherwise it would
    // keep a reference to the destroyed dart and count as taken.
    if (c.adder) c.adder->DartRef = nullptr;
    player->CurrentDart = nullptr;
    h.Step();
  }
}

TEST_F(PlayerTest, StackChallengeSendsEveryDartToTheTopOfThePileAtTheCentre) {
  CurrentLevelData::Instance().CurrentLevelType = LevelType::Challenge_Stack;
  player->BufferCheckSizeZ = 0.5f;
  player->Init(LevelType::Challenge_Stack);
  // Init switches this mode on from the level type; the test does not set it itself.
  ASSERT_TRUE(player->StackDartMode);
  Dart& first = StandingDart(0, glm::vec3(0.0f));
  Dart& second = StandingDart(0, {0.0f, kDartLength, 0.0f}, &first);
  player->PrepareDart();
  Dart& dart = *player->CurrentDart;
  EXPECT_TRUE(dart.HardDartMode);
  player->TargetPosition = {3.0f, 0.0f, -2.0f};
  EXPECT_TRUE(player->FixTargetPosition());
  // The aim is dropped entirely: two darts of 1.2 already stand at the centre, so the new one goes
  // to height 2.4. In other levels a dart that carries one is not stacked upon, but here the link
  // goes to the top of the pile.
  EXPECT_EQ(player->TargetPosition, glm::vec3(0.0f, 2.0f * kDartLength, 0.0f));
  EXPECT_EQ(dart.DartConnectTo, &second);
}

TEST_F(PlayerTest, StandsBackWithTheLevelsAndFacesTheDesk) {
  struct Case {
    int level;
    float back;
  };
  // The distance grows by 0.5 a level and stops at 10: level 10 gives 9 * 0.5 = 4.5, and level 21
  // is the first to reach the limit.
  const Case cases[] = {{1, 0.0f}, {10, 4.5f}, {21, 10.0f}, {40, 10.0f}};
  player->AutoSetDistance = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    GameDataManager::Instance().SetIntValue(GameDataManager::DataKey::NextLevel, c.level);
    for (float x : {-4.0f, 4.0f}) {
      // The place is reset before each Init, so the expected distance is measured from z = 10 and
      // not from where the last case ended.
      player->transform().SetPosition({x, 0.0f, 10.0f});
      player->Init(LevelType::Default);
      const glm::vec3 at = player->transform().Position();
      EXPECT_NEAR(at.z, 10.0f + c.back, 1e-5f);
      const float angle = glm::degrees(std::atan(4.0f / at.z));
      const glm::vec3 euler = player->transform().EulerAnglesWorld();
      // A yaw of 180 looks straight down negative z, and the angle turns the thrower in towards
      // the centre. On level 1, atan(4 / 10) is about 21.8 degrees, giving 158.2 on the left side
      // and 201.8 on the right.
      EXPECT_NEAR(euler.y, x < 0.0f ? 180.0f - angle : 180.0f + angle, 1e-3f);
      // Brings a pitch such as 359.9995 to -0.0005, so that a tiny negative tilt does not read as
      // nearly a full turn.
      EXPECT_NEAR(std::fmod(euler.x + 180.0f, 360.0f) - 180.0f, 0.0f, 1e-3f);
      // Facing the desk: the forward axis points from the thrower to the centre.
      const glm::vec3 toCentre = glm::normalize(glm::vec3(-at.x, 0.0f, -at.z));
      EXPECT_GT(glm::dot(player->transform().Forward(), toCentre), 0.9999f);
    }
  }
}

TEST_F(PlayerTest, WinnerDancesEveryoneElseLooksSad) {
  engine::Animator& animator = AddRig();
  player->Init(LevelType::Reward);
  Player& other = e.CreateObject("Other").AddComponent<Player>();
  struct Case {
    Player* winner;
    const char* trigger;
  };
  // A null winner is nobody's win, so the thrower looks sad then too.
  const Case cases[] = {{player, "Dance"}, {&other, "Sad"}, {nullptr, "Sad"}};
  for (const Case& c : cases) {
    // No step runs in this loop, so a trigger once set is not used up by the animator and would
    // still be there in the next case.
    animator.ResetTrigger("Dance");
    animator.ResetTrigger("Sad");
    EventManager::Instance().Notify(Events::OnGetWinner, EventMessage(c.winner));
    EXPECT_TRUE(animator.IsTriggerSet(c.trigger)) << c.trigger;
    EXPECT_FALSE(animator.IsTriggerSet(std::string(c.trigger) == "Dance" ? "Sad" : "Dance"));
  }
}

}  // namespace
}  // namespace dart_test
