/*
 * Puts the computer opponent of a dart game into a small scene, sends it the game's events and
 * reads back its public state. Build stores the level number, then creates the opponent, its
 * thrower, its name label and a listener. A harness step lets the opponent set itself up for that
 * level, and after the level-ready event it holds a dart where the level has an opponent. A turn
 * event naming its thrower starts a delayed throw, whose begin and end the listener records.
 * Several tests skip the events and call the opponent's methods directly.
 */
#include "actors/player_ai.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "actors/dart.h"
#include "actors/dart_template.h"
#include "actors/mark_adder.h"
#include "actors/mark_adder_container.h"
#include "actors/match_manager.h"
#include "actors/player.h"
#include "actors/player_model.h"
#include "core/current_level_data.h"
#include "core/event_manager.h"
#include "core/game_config.h"
#include "core/game_data_key.h"
#include "core/game_data_manager.h"
#include "core/game_skin_manager.h"
#include "core/message_system_behaviour.h"
#include "core/message_system_events.h"
#include "engine/effects/sprite_renderer.h"
#include "engine/effects/text_mesh.h"
#include "engine/render/renderables.h"
#include "game/game_controller.h"
#include "tests/support/harness.h"

namespace {

using Events = MessageSystemEvents::Game;
using Key = GameDataManager::DataKey;

// Records which thrower each turn event of the opponent names.
class ThrowListener : public MessageSystemBehaviour {
 public:
  // The handlers run inside Notify, so a test can read the lists right after sending an event,
  // without stepping the engine.
  void OnCreate() override {
    RegisterEvent<&ThrowListener::OnPlayerThrow>(Events::OnPlayerThrow);
    RegisterEvent<&ThrowListener::OnPlayerThrowFinish>(Events::OnPlayerThrowFinish);
    RegisterEvent<&ThrowListener::RegisterDart>(Events::RegisterDart);
    RegisterEvent<&ThrowListener::NoMoreDarts>(Events::NoMoreDarts);
  }
  void NoMoreDarts(const EventMessage* msg) { noMoreDarts.push_back(msg->GetParam<Player*>()); }
  void OnPlayerThrow(const EventMessage* msg) { throws.push_back(msg->GetParam<Player*>()); }
  void OnPlayerThrowFinish(const EventMessage* msg) {
    Player* player = msg->GetParam<Player*>();
    finishes.push_back(player);
    // The end point is copied at this moment because the thrower has a single TargetPosition,
    // which its next throw overwrites.
    targets.push_back(player->TargetPosition);
  }
  void RegisterDart(const EventMessage* msg) { darts.push_back(msg->GetParam<Dart*>()); }

  // Entries keep their order of arrival and repeats are kept, so a size counts events and index k
  // belongs to throw k.
  std::vector<Player*> throws, finishes, noMoreDarts;
  // The thrower's end point at each finish.
  std::vector<glm::vec3> targets;
  std::vector<Dart*> darts;
};

// The opponent as the scene holds it: its thrower with four characters (inactive) and the name label.
class PlayerAITest : public ::testing::Test {
 protected:
  // A test may call this repeatedly: each call adds a whole new set of objects to the same engine
  // and points ai, player and listener at it. The characters vector is appended to instead, so it
  // must be cleared before another call, or index 0 would still mean a model of the earlier set.
  void Build(int level, int models = 4) {
    GameDataManager::Instance().SetIntValue(Key::NextLevel, level);
    engine::Engine& e = harness.engine();
    e.BeginBuild();
    engine::GameObject& root = e.CreateObject("PlayerAI");
    ai = &root.AddComponent<PlayerAI>();
    engine::GameObject& thrower = e.CreateObject("PlayerAIThrower", &root.transform());
    player = &thrower.AddComponent<Player>();
    player->DartType = 1;
    for (int i = 0; i < models; ++i) {
      engine::GameObject& model = e.CreateObject("Model" + std::to_string(i), &thrower.transform());
      model.SetActive(false);
      characters.push_back(&model.AddComponent<PlayerModel>());
    }
    engine::GameObject& flag = e.CreateObject("Flag", &root.transform());
    engine::GameObject& badge = e.CreateObject("LevelBadge", &root.transform());
    engine::GameObject& lv = e.CreateObject("Lv", &badge.transform());
    engine::GameObject& name = e.CreateObject("Name", &root.transform());
    ai->FlagInNameLabel = &flag.AddComponent<engine::SpriteRenderer>();
    ai->LvInNameLabel = &lv.AddComponent<engine::TextMesh>();
    ai->NameInNameLabel = &name.AddComponent<engine::TextMesh>();
    ai->PlayerRef = player;
    ai->PlayerModels = characters;
    ai->Flags = {"Flag/A", "Flag/B", "Flag/C"};
    // The second number of each pair is the error at level 1: 1.5 for the smallest, 3.0 for the
    // largest. The smallest stops falling at 0.3, while the floor of the largest comes from
    // GameConfig::ThrowOffsetMaxRangeX.
    ai->ThrowOffsetMinRange = {0.3f, 1.5f};
    ai->ThrowOffsetMaxRange = {0.0f, 3.0f};
    listener = &e.CreateObject("Listener").AddComponent<ThrowListener>();
    e.EndBuild();
  }

  deskdarts::testing::Harness harness;
  PlayerAI* ai = nullptr;
  Player* player = nullptr;
  std::vector<PlayerModel*> characters;
  ThrowListener* listener = nullptr;
};

TEST_F(PlayerAITest, StartsBeforeTheLevelController) {
  Build(2);
  GameController controller;
  // Just the relation is pinned: either number may change as long as the opponent's stays the
  // lower one.
  EXPECT_LT(ai->ExecutionOrder(), controller.ExecutionOrder());
}

TEST_F(PlayerAITest, TheAimingErrorShrinksWithTheLevelDownToItsFloors) {
  struct Case {
    int level, difficulty;
    float floor, min, max;
  };
  Build(2);
  // Both bounds drop by difficulty / 100 for each level after the first. Level 5 at difficulty 15
  // gives 3.0 - 4 * 0.15 = 2.4 and 1.5 - 0.6 = 0.9. At level 15 the largest would be 0.9, so a
  // floor of 1.0 holds it at 1.0. At level 20 with floor 0 it is 0.15, which pulls the smallest
  // below its own 0.3 floor, because the smallest may not exceed the largest.
  for (const Case& c :
       {Case{1, 15, 1.0f, 1.5f, 3.0f}, Case{5, 15, 1.0f, 0.9f, 2.4f}, Case{10, 15, 1.0f, 0.3f, 1.65f},
        Case{15, 15, 1.0f, 0.3f, 1.0f}, Case{60, 15, 1.0f, 0.3f, 1.0f}, Case{5, 30, 1.0f, 0.3f, 1.8f},
        // Floor 0 (A/B group 3): the largest error reaches 0 and the smallest follows it.
        Case{15, 15, 0.0f, 0.3f, 0.9f}, Case{20, 15, 0.0f, 0.15f, 0.15f}, Case{30, 15, 0.0f, 0.0f, 0.0f}}) {
    GameDataManager::Instance().SetIntValue(Key::NextLevel, c.level);
    GameConfig::Difficulty = c.difficulty;
    GameConfig::ThrowOffsetMaxRangeX = c.floor;
    ai->InitThrowOffset();
    SCOPED_TRACE("level " + std::to_string(c.level) + " difficulty " + std::to_string(c.difficulty) + " floor " +
                 std::to_string(c.floor));
    EXPECT_NEAR(ai->CurrentThrowOffsetMax, c.max, 1e-4f);
    EXPECT_NEAR(ai->CurrentThrowOffsetMin, c.min, 1e-4f);

    // Every draw is horizontal, inside the square of half-width max and outside the disc of radius min.
    for (int i = 0; i < 300; ++i) {
      const glm::vec3 offset = ai->GetOffset();
      ASSERT_EQ(offset.y, 0.0f);
      ASSERT_LE(std::abs(offset.x), ai->CurrentThrowOffsetMax);
      ASSERT_LE(std::abs(offset.z), ai->CurrentThrowOffsetMax);
      // The small tolerance absorbs rounding in the length. When both bounds are equal, as with
      // 0.15, the disc touches the sides of the square and draws come from its corners; when both
      // are 0, the offset is zero.
      ASSERT_GE(std::hypot(offset.x, offset.z), ai->CurrentThrowOffsetMin - 1e-6f);
    }
  }
}

TEST_F(PlayerAITest, LevelOneThrowsGoToTheFiveFixedPointsInOrderWithoutPendant) {
  Build(1);
  // The fixed points are filled in during this step; Build itself leaves the target list alone.
  harness.Step();
  const std::vector<glm::vec3> fixed{{7, 0, 0}, {-7, 0, 0}, {5, 0, 0}, {0, 0, 7}, {0, 0, -7}};
  ASSERT_EQ(ai->TargetPositions, fixed);
  for (int k = 0; k < 5; ++k) {
    // Setting the count by hand stands for k finished throws, since NextTarget uses it as the
    // index into the list.
    ai->ThrowCount = k;
    EXPECT_EQ(ai->NextTarget(), fixed[static_cast<size_t>(k)]) << "throw " << k;
  }
  EXPECT_EQ(ai->CurrentSkin, std::nullopt);
}

TEST_F(PlayerAITest, LaterLevelsKeepTheSceneTargetsThenChooseTargets) {
  Build(4);
  // One scene target covers throw 0 alone, so a count of 1 or more is past the end of the list.
  // The step must leave this list as it is, unlike on level 1, where it is replaced.
  ai->TargetPositions = {{1, 0, 2}};
  harness.Step();
  EXPECT_EQ(ai->NextTarget(), glm::vec3(1, 0, 2));
  // Past the list: the desk centre (the only candidate here) missed by this level's error.
  for (int k = 1; k < 20; ++k) {
    ai->ThrowCount = k;
    const glm::vec3 target = ai->NextTarget();
    EXPECT_GE(std::hypot(target.x, target.z), ai->CurrentThrowOffsetMin - 1e-6f);
    EXPECT_LE(std::abs(target.x), ai->CurrentThrowOffsetMax);
  }
}

TEST_F(PlayerAITest, TheTargetIsAnyFreeMarkAdderOrLoneDartWithEqualChance) {
  Build(30);
  engine::Engine& e = harness.engine();
  auto container = [&](glm::vec3 at) {
    engine::GameObject& object = e.CreateObject("MarkAdderContainer");
    object.transform().SetPosition(at);
    auto* c = &object.AddComponent<MarkAdderContainer>();
    c->CurrentMarkAdder = &e.CreateObject("MarkAdder", &object.transform()).AddComponent<MarkAdder>();
    return c;
  };
  auto dart = [&](glm::vec3 at) {
    engine::GameObject& object = e.CreateObject("Dart");
    object.transform().SetPosition(at);
    Dart* d = &object.AddComponent<Dart>();
    // Used marks a dart whose flight is over, which it needs to be before it can serve as a
    // target.
    d->Used = true;
    return d;
  };
  // Of these five darts just this one qualifies. The others are ruled out by being unused, by
  // having fallen, or by a link to another dart; the last pair is linked from both ends, so
  // neither the lower nor the upper one is lone.
  Dart* lone = dart({2, 1.5f, -3});
  Dart* inFlight = dart({9, 9, 9});
  inFlight->Used = false;
  Dart* fallen = dart({-9, 0, 9});
  fallen->FallDart = true;
  Dart* carrier = dart({4, 0, 4});
  Dart* stacked = dart({4, 1.2f, 4});
  carrier->DartConnectBy = stacked;
  stacked->DartConnectTo = carrier;
  MarkAdderContainer* free = container({-3, 0, 2});
  MarkAdderContainer* taken = container({3, 0, -2});
  // The dart reference makes this mark adder occupied, so its own position drops out, while the
  // dart in it remains a candidate.
  taken->CurrentMarkAdder->DartRef = lone;

  ai->MarkAdders = {free, taken};
  for (Dart* d : {lone, inFlight, fallen, carrier, stacked})
    EventManager::Instance().Notify(Events::RegisterDart, EventMessage(d));
  // With no error the result is exactly the candidate's position, which lets the map below use
  // plain floats as keys.
  ai->CurrentThrowOffsetMin = ai->CurrentThrowOffsetMax = 0.0f;

  // Centre, the free mark adder, and the lone dart at desk height (it stands in a mark adder: it counts).
  std::map<std::pair<float, float>, int> seen;
  for (int i = 0; i < 3000; ++i) {
    const glm::vec3 target = ai->CalTargetPosition();
    ASSERT_EQ(target.y, 0.0f);
    ++seen[{target.x, target.z}];
  }
  ASSERT_EQ(seen.size(), 3u);
  for (const auto& [at, count] : seen) {
    EXPECT_TRUE((at == std::pair{0.0f, 0.0f}) || (at == std::pair{-3.0f, 2.0f}) || (at == std::pair{2.0f, -3.0f}));
    // Three equally likely candidates in 3000 draws average 1000 hits each, with a standard
    // deviation of about 26, so a margin of 120 is more than four deviations wide.
    EXPECT_NEAR(count, 1000, 120);
  }

  // A dart that leaves play is no longer a candidate; with nothing left the centre is.
  EventManager::Instance().Notify(Events::UnregisterDart, EventMessage(lone));
  ai->MarkAdders.clear();
  // The four other darts are still registered here, so this also shows that none of them is picked
  // when nothing better exists.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(ai->CalTargetPositionB(), glm::vec3(0.0f));
}

TEST_F(PlayerAITest, OrdinaryLevelsMeetTheCharactersInTurn) {
  // The pairs fit (level - 1) % 5 capped at the last of the four characters: level 12 gives 11 % 5
  // = 1, while levels 5 and 10 give 4, which becomes 3.
  for (const auto& [level, index] :
       std::vector<std::pair<int, int>>{{1, 0}, {2, 1}, {5, 3}, {6, 0}, {10, 3}, {12, 1}}) {
    Build(level);
    ai->InitPlayer();
    EXPECT_EQ(player->PlayerModelRef, characters[static_cast<size_t>(index)]) << "level " << level;
    EXPECT_EQ(player->DartWaveScope, 0.0f);
    characters.clear();
  }
  // A character already set stays.
  Build(2);
  // Level 2 on its own would choose index 1, so finding index 3 afterwards proves that the earlier
  // choice was kept.
  player->PlayerModelRef = characters[3];
  ai->InitPlayer();
  EXPECT_EQ(player->PlayerModelRef, characters[3]);
}

TEST_F(PlayerAITest, TheNameLabelShowsAFlagANameAndTheLevel) {
  Build(17);
  harness.Step();
  // Flag and name are not fixed by the level, so the checks ask for membership and for some text;
  // the level text is exact.
  const std::set<std::string> flags{"Flag/A", "Flag/B", "Flag/C"};
  EXPECT_TRUE(flags.contains(ai->FlagInNameLabel->picture));
  EXPECT_FALSE(ai->NameInNameLabel->text.empty());
  EXPECT_EQ(ai->LvInNameLabel->text, "Lv.17");
}

TEST_F(PlayerAITest, TheSkinOfTheLevelFollowsForceSkin) {
  struct Case {
    int level;
    const char* forceSkin;
    std::optional<std::string> skin;  // "any" for a random id
  };
  // A forced id is used on level 9 but has no effect on level 1, which stays without a skin. The
  // word null removes the skin in whatever letter case it is written.
  for (const Case& c : {Case{1, "", std::nullopt}, Case{2, "", "any"}, Case{9, "7", "7"}, Case{9, "NULL", std::nullopt},
                        Case{1, "7", std::nullopt}, Case{9, "nuLL", std::nullopt}}) {
    Build(c.level);
    // This has to be set before the step, in which the opponent settles its skin.
    ai->ForceSkin = c.forceSkin;
    harness.Step();
    SCOPED_TRACE("level " + std::to_string(c.level) + " ForceSkin \"" + c.forceSkin + "\"");
    if (c.skin == "any") {
      ASSERT_TRUE(ai->CurrentSkin.has_value());
      const auto& ids = GameSkinManager::Instance().SkinIds;
      EXPECT_NE(std::find(ids.begin(), ids.end(), *ai->CurrentSkin), ids.end());
    } else {
      EXPECT_EQ(ai->CurrentSkin, c.skin);
    }
    characters.clear();
  }
}

TEST_F(PlayerAITest, OnlyItsOwnTurnCountsAndATurnWithoutDartsEndsAtOnce) {
  Build(3);
  harness.Step();
  Player other;
  EventManager::Instance().Notify(Events::TurnPlayer, EventMessage(&other));
  // Two seconds outlast the longest delay before a throw, which is 1 s, so a throw wrongly started
  // by the other player's turn would show up.
  harness.StepSeconds(2.0f);
  EXPECT_TRUE(listener->throws.empty());
  EXPECT_TRUE(listener->finishes.empty());

  ai->ThrowCount = GameController::DartsPerLevel();
  EventManager::Instance().Notify(Events::TurnPlayer, EventMessage(player));
  // No step lies between the event and this check, so the turn has to end inside Notify; otherwise
  // the match would wait for a throw that cannot come.
  EXPECT_EQ(listener->finishes, std::vector<Player*>{player});
  harness.StepSeconds(2.0f);
  EXPECT_TRUE(listener->throws.empty());
}

TEST_F(PlayerAITest, LevelsWithoutOpponentRemoveItWithoutADart) {
  for (LevelType type : {LevelType::Reward, LevelType::Challenge_Stack, LevelType::Challenge_Balloon}) {
    Build(5);
    harness.Step();
    CurrentLevelData::Instance().CurrentLevelType = type;
    // The id is taken while the object exists, because the pointer may not be used once the object
    // is destroyed; looking up the id remains valid.
    const engine::ObjectId id = ai->gameObject().Id();
    EventManager::Instance().Notify(Events::OnInitLevelFinish, EventMessage(type));
    // The thrower is switched off at once, whereas the opponent's object is gone only after the
    // following steps, so player can still be read here.
    EXPECT_FALSE(player->gameObject().ActiveInHierarchy());
    EXPECT_EQ(player->CurrentDart, nullptr);
    harness.Step(2);
    EXPECT_EQ(harness.engine().Find(id), nullptr);
    EXPECT_TRUE(listener->darts.empty());
    characters.clear();
  }
}

}  // namespace

namespace {

// Looks at the children's own active flags, not at the pendant object itself: a dart has no
// pendant when all of them are off.
bool PendantShown(const Dart& dart) {
  for (engine::Transform* child : dart.Pendant->transform().Children())
    if (child->gameObject().ActiveSelf()) return true;
  return false;
}

TEST_F(PlayerAITest, OnLevelOneItThrowsFiveDartsAtTheFixedPointsThenHasNoneLeft) {
  Build(1, 5);
  player->DartTemplate = DartPrefab(DartLook{});
  engine::GameObject& camera = harness.engine().CreateObject("Main Camera");
  camera.AddComponent<engine::Camera>();
  camera.transform().SetPosition({0, 12, -14});
  camera.transform().LookAt({0, 0, 0});
  harness.Step();
  CurrentLevelData::Instance().CurrentLevelType = LevelType::Default;
  EventManager::Instance().Notify(Events::OnInitLevelFinish, EventMessage(LevelType::Default));
  EXPECT_EQ(player->transform().Position().x, 4.0f);
  EXPECT_TRUE(player->PlayerModelRef->gameObject().ActiveSelf());

  const std::vector<glm::vec3> fixed{{7, 0, 0}, {-7, 0, 0}, {5, 0, 0}, {0, 0, 7}, {0, 0, -7}};
  for (size_t k = 0; k < fixed.size(); ++k) {
    ASSERT_NE(player->CurrentDart, nullptr);
    EXPECT_FALSE(PendantShown(*player->CurrentDart));
    // Read before the turn because the camera moves during the throw, and the expected viewpoint
    // is measured along the view as it was.
    const glm::vec3 forward = camera.transform().Forward();
    EventManager::Instance().Notify(Events::TurnPlayer, EventMessage(player));
    // The throw begins 0.5 to 1 s after the turn.
    int frames = 0;
    // The comma expression counts how often the condition is polled. At 60 steps a second the
    // delay is 30 to 60 frames, and the limits below allow one more on either side.
    ASSERT_TRUE(harness.StepUntil([&] { return ++frames, listener->throws.size() > k; }, 120));
    EXPECT_GE(frames, 29);
    EXPECT_LE(frames, 61);
    EXPECT_EQ(ai->TargetPosition, fixed[k]);
    ASSERT_TRUE(harness.StepUntil([&] { return listener->finishes.size() > k; }, 600)) << "throw " << k;
    EXPECT_EQ(listener->targets[k], fixed[k]);
    EXPECT_EQ(ai->ThrowCount, static_cast<int>(k) + 1);
    // The camera watches from 5 units back along its view, 1 up.
    harness.StepSeconds(1.6f);
    // With the view set up above, forward is about (0, -0.65, 0.76), so for the first target (7,
    // 0, 0) the goal is near (7, 4.25, -3.80).
    const glm::vec3 goal = fixed[k] - forward * 5.0f + glm::vec3(0, 1, 0);
    EXPECT_NEAR(glm::length(camera.transform().Position() - goal), 0.0f, 1e-3f) << "throw " << k;
  }
  EXPECT_EQ(listener->noMoreDarts, std::vector<Player*>{player});
  EXPECT_EQ(player->CurrentDart, nullptr);
  EXPECT_EQ(listener->throws, std::vector<Player*>(5, player));

  // A turn after the last dart ends at once, without a throw.
  EventManager::Instance().Notify(Events::TurnPlayer, EventMessage(player));
  // Five finishes come from the real throws and the sixth from the turn that had no dart left.
  EXPECT_EQ(listener->finishes.size(), 6u);
  harness.StepSeconds(2.0f);
  EXPECT_EQ(listener->throws.size(), 5u);
}

TEST_F(PlayerAITest, InAMatchTheStoredOpponentThrowsUnderItsName) {
  Build(10, 5);
  player->DartTemplate = DartPrefab(DartLook{});
  GameDataManager& data = GameDataManager::Instance();
  data.SetIntValue(Key::PlayerMatchStatus, 1);
  // The stored record is split at the comma: the label shows the text before it, and the number
  // after it matches the index of the character expected below.
  data.SetStringValue(MatchManager::OpponentKey(3), "Mia,3");
  ai->ForceSkin = "4";
  harness.Step();
  CurrentLevelData::Instance().CurrentLevelType = LevelType::Match;
  EventManager::Instance().Notify(Events::OnInitLevelFinish, EventMessage(LevelType::Match));

  EXPECT_EQ(ai->NameInNameLabel->text, "Mia");
  EXPECT_FALSE(ai->FlagInNameLabel->gameObject().ActiveInHierarchy());
  EXPECT_FALSE(ai->LvInNameLabel->gameObject().ActiveInHierarchy());
  EXPECT_EQ(player->PlayerModelRef, characters[3]);
  EXPECT_TRUE(characters[3]->gameObject().ActiveSelf());
  EXPECT_EQ(player->transform().Position().x, 4.0f);
  ASSERT_NE(player->CurrentDart, nullptr);
  // The pendant's children are named by skin id, so the forced skin 4 must have switched on the
  // child of that name.
  EXPECT_TRUE(player->CurrentDart->Pendant->transform().Find("4")->gameObject().ActiveSelf());
}

}  // namespace
