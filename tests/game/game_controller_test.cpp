// The level controller's own rules on a bare scene: the loads that end a level and what they store, the
// daily rank and the offline profit on the harness's clock, the skin rule, the darts per level, the camera
// fit, the first start, and the placement of mark adders and the trap on a plain desk.
#include "game/game_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/current_level_data.h"
#include "core/game_config.h"
#include "core/game_data_key.h"
#include "core/game_data_manager.h"
#include "core/message_system_events.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/renderables.h"
#include "engine/ui/canvas.h"
#include "tests/support/harness.h"

namespace {

using Events = MessageSystemEvents::Game;
using Key = GameDataManager::DataKey;

// Records the controller's announcements.
class EventProbe : public MessageSystemBehaviour {
 public:
  // The announcements are kept as a count or as lists, so a test can check how often one came as
  // well as what it carried.
  int challengesListShown = 0;
  std::vector<int> offlineProfits;
  std::vector<LevelType> levelsBuilt;
  std::vector<MarkAdderSet> markAdderSets;

  // The type each handler asks of GetParam has to match what the controller sends with that event.
  void OnCreate() override {
    RegisterEvent<&EventProbe::OnChallengesList>(Events::ShowChallengesListDialog);
    RegisterEvent<&EventProbe::OnOfflineProfit>(Events::ShowOfflineProfitPopup);
    RegisterEvent<&EventProbe::OnLevelBuilt>(Events::OnInitLevelFinish);
    RegisterEvent<&EventProbe::OnMarkAdders>(Events::OnInitMarkAddersFinish);
  }
  void OnChallengesList(const EventMessage*) { ++challengesListShown; }
  void OnOfflineProfit(const EventMessage* msg) { offlineProfits.push_back(msg->GetParam<int>()); }
  void OnLevelBuilt(const EventMessage* msg) { levelsBuilt.push_back(msg->GetParam<LevelType>()); }
  void OnMarkAdders(const EventMessage* msg) { markAdderSets.push_back(msg->GetParam<MarkAdderSet>()); }
};

// Each test gets its own harness, and most drive the controller's methods directly on a disabled
// controller. The stored data, the current level data and the configuration are reached through
// global access, so a test sets the values it depends on before it calls the controller.
class GameControllerTest : public ::testing::Test {
 protected:
  void SetUp() override { Make({}); }

  // The harness goes before the fixture's members do, because the scene callback inside it holds
  // the fixture's address.
  void TearDown() override { harness_.reset(); }

  void Make(deskdarts::testing::HarnessOptions options) {
    // Without this reset the new harness would be built while the old one still exists, since the
    // assignment destroys the old one only afterwards.
    harness_.reset();
    harness_ = std::make_unique<deskdarts::testing::Harness>(std::move(options));
    // A stand-in "Game" scene that only counts its loads.
    engine().scenes().Register("Game", [this](engine::Engine&) { ++loads_; });
    // The probe belongs to the engine of this harness, so each call to Make has to renew the
    // pointer.
    probe_ = &engine().CreateObject("Probe").AddComponent<EventProbe>();
  }

  engine::Engine& engine() { return harness_->engine(); }
  GameDataManager& data() { return GameDataManager::Instance(); }
  void SetLevel(int n) { data().SetIntValue(Key::NextLevel, n); }
  int StoredLevel() { return data().GetIntValue(Key::NextLevel); }
  // Whole seconds, rounded down from milliseconds, to compare with the start time that the
  // controller stores.
  int64_t NowSeconds() { return engine().clock().NowUtcMs() / 1000; }

  // Disabled unless `started`: its first start would build a level into the fixture.
  GameController& MakeController(bool started = false) {
    auto& controller = engine().CreateObject("GameController").AddComponent<GameController>();
    // Set before the next step, which is when an enabled controller would make its first start.
    // Its methods can still be called directly while it is disabled.
    controller.enabled = started;
    return controller;
  }

  // A flat desk surface 0 high, `size` units square, centred on the origin.
  engine::GameObject& MakeDesk(float size) {
    auto& desk = engine().CreateObject("Desk");
    auto& surface = engine().CreateObject("Surface", &desk.transform());
    // The layer and the collider sit on a child, while the desk itself is the parent that receives
    // the placed items.
    surface.layer = engine::LayerMask::kDesk;
    // The box is 1 high, so its centre at -0.5 puts its top at 0.
    surface.transform().SetLocalPosition({0.0f, -0.5f, 0.0f});
    surface.AddComponent<engine::BoxCollider>().size = {size, 1.0f, size};
    return desk;
  }

  // A desk without colliders: a "Models" child with one renderer.
  engine::GameObject& MakeShownDesk(const char* name) {
    auto& desk = engine().CreateObject(name);
    auto& models = engine().CreateObject("Models", &desk.transform());
    auto& top = engine().CreateObject("Top", &models.transform());
    // The collider is there to be copied along with the models, so the mask test can tell that the
    // copy lost it.
    top.AddComponent<engine::BoxCollider>();
    top.AddComponent<engine::MeshRenderer>().material.color = {0.2f, 0.3f, 0.4f, 1.0f};
    // Starts hidden, so a desk that is active afterwards was switched on by the controller.
    desk.SetActive(false);
    return desk;
  }

  // Builds a template that creates an empty object with the given name, by which the tests find it
  // again. Only the pointer to the name is captured, so the text must live as long as the
  // template, as a string literal does.
  static Prefab NamedObject(const char* name) {
    return [name](engine::Engine& e) -> engine::GameObject& { return e.CreateObject(name); };
  }

  // Looks at direct children only and returns world positions. The desks stand at the origin, so
  // these can be compared with desk coordinates.
  std::vector<glm::vec3> ChildPositions(engine::GameObject& parent, std::string_view name) {
    std::vector<glm::vec3> positions;
    for (engine::Transform* child : parent.transform().Children())
      if (child->gameObject().name == name) positions.push_back(child->Position());
    return positions;
  }

  std::unique_ptr<deskdarts::testing::Harness> harness_;
  EventProbe* probe_ = nullptr;
  // Make does not reset this counter, so tests that rebuild the harness or load repeatedly should
  // compare differences.
  int loads_ = 0;
};

// Each operation is checked for the level it stores and for the one scene load it asks for. The
// handlers are called with a null message, so they must not depend on its content.
TEST_F(GameControllerTest, LevelEndingOperationsStoreTheLevelAndLoadTheScene) {
  enum class Op { Next, Skip, Replay, Pre };
  struct Case {
    Op op;
    int level;
    int storedAfter;
  };
  // The last row is the lower limit: going back from level 1 stays at 1. Replay leaves the number
  // as it is.
  const std::vector<Case> cases = {
      {Op::Next, 7, 8}, {Op::Skip, 4, 5}, {Op::Replay, 4, 4}, {Op::Pre, 7, 6}, {Op::Pre, 1, 1},
  };
  for (const auto& c : cases) {
    SetLevel(c.level);
    const int loadsBefore = loads_;
    auto& controller = MakeController();
    // Read before the operation, so the later check compares with whatever was stored and needs no
    // fixed start value.
    const int matchDay = data().GetIntValue(Key::NextMatchDay);
    switch (c.op) {
      case Op::Next: controller.NextLevel(nullptr); break;
      case Op::Skip: controller.SkipLevel(nullptr); break;
      case Op::Replay: controller.Replay(nullptr); break;
      case Op::Pre: controller.PreLevel(nullptr); break;
    }
    EXPECT_EQ(StoredLevel(), c.storedAfter) << "level " << c.level;
    // The load happens at the end of the frame.
    EXPECT_EQ(loads_, loadsBefore);
    harness_->Step();
    EXPECT_EQ(loads_, loadsBefore + 1) << "level " << c.level;
    EXPECT_EQ(data().GetIntValue(Key::NextMatchDay), matchDay) << "only a match level sets the next match day";
    // A fresh probe after each load, so probe_ does not point into the scene just left.
    probe_ = &engine().CreateObject("Probe").AddComponent<EventProbe>();
  }
}

TEST_F(GameControllerTest, NextLevelAfterAMatchSetsTheNextMatchDay) {
  for (int level : {10, 20}) {
    SetLevel(level);
    // The disabled controller does not work out the type from the level number, so the test states
    // it.
    CurrentLevelData::Instance().CurrentLevelType = LevelType::Match;
    MakeController().NextLevel(nullptr);
    // The next match comes ten levels after the one just played: 10 gives 20, and 20 gives 30.
    EXPECT_EQ(data().GetIntValue(Key::NextMatchDay), level + 10);
    EXPECT_EQ(StoredLevel(), level + 1);
    harness_->Step();
  }
}

// Both halves use one controller and differ in the level and its type. The level number is stored
// in either case, but the scene is loaded only when no list is offered.
TEST_F(GameControllerTest, NextLevelOffersTheChallengeListInsteadOfLoading) {
  GameConfig::EnableChallengeMode = true;
  SetLevel(5);
  CurrentLevelData::Instance().CurrentLevelType = LevelType::Reward;
  auto& controller = MakeController();
  // Normally recorded by the first start, which this controller does not make, so it is set by
  // hand.
  CurrentLevelData::Instance().CurrentLevelIndex = 5;
  controller.NextLevel(nullptr);
  EXPECT_EQ(StoredLevel(), 6);
  EXPECT_EQ(probe_->challengesListShown, 1);
  // A requested load only shows at the end of a frame, so the count of zero means something only
  // after this step.
  harness_->Step();
  EXPECT_EQ(loads_, 0);

  // Level 10 is a match level with matches on: no offer.
  SetLevel(10);
  CurrentLevelData::Instance().CurrentLevelType = LevelType::Match;
  CurrentLevelData::Instance().CurrentLevelIndex = 10;
  controller.NextLevel(nullptr);
  // The count is still 1 from the first half, so no second offer was made.
  EXPECT_EQ(probe_->challengesListShown, 1);
  harness_->Step();
  EXPECT_EQ(loads_, 1);
}

// The sequence matters: first set-up, repeat on the same day, first set-up on the next day, repeat
// again. The stored date tells a new day from a repeat, and only the third call moves the rank.
TEST_F(GameControllerTest, DailyRankDriftsOncePerNewDay) {
  auto& controller = MakeController();
  controller.InitRankData();
  EXPECT_EQ(data().GetStringValue(Key::LastUpdateRankDate), "20260314");
  EXPECT_EQ(data().GetIntValue(Key::Rank), 15000) << "the first set-up of an install only stores the date";
  EXPECT_EQ(CurrentLevelData::Instance().OriginRank, 15000);

  controller.InitRankData();
  EXPECT_EQ(data().GetIntValue(Key::Rank), 15000);

  // Exactly 24 hours, so the date moves on by one day.
  engine().clock().Advance(24 * 3600);
  controller.InitRankData();
  const int rank = data().GetIntValue(Key::Rank);
  // The drift is checked as a range: 15000 plus at least 500 and less than 1000.
  EXPECT_GE(rank, 15500);
  EXPECT_LT(rank, 16000);
  // The rank kept for the current level is the value after the drift, not the one from before it.
  EXPECT_EQ(CurrentLevelData::Instance().OriginRank, rank);
  EXPECT_EQ(data().GetStringValue(Key::LastUpdateRankDate), "20260315");

  controller.InitRankData();
  EXPECT_EQ(data().GetIntValue(Key::Rank), rank) << "a second set-up on the same day";
}

TEST_F(GameControllerTest, OfflineProfitForTimeAwayAndTheStoredStartTime) {
  // An empty popup means that no announcement may be sent at all, which is different from a profit
  // of zero.
  struct Case {
    const char* what;
    std::optional<int64_t> awaySeconds;  // none: never stored
    int upgrade;
    std::optional<int> popup;
  };
  // Whole hours count at 22 each for upgrade 1, so 1 h 59 min gives 22 and 59 min gives nothing.
  // 30 h gives 528 = 24 * 22, so the time stops counting at 24 hours. At upgrade 3 the 7 h bring
  // 181, more than the 154 of upgrade 1. A start time in the future pays nothing.
  const std::vector<Case> cases = {
      {"fresh install", std::nullopt, 1, std::nullopt},
      {"1 h 59 min", 3600 + 59 * 60, 1, 22},
      {"59 min", 59 * 60, 1, std::nullopt},
      {"30 h", 30 * 3600, 1, 528},
      {"7 h at upgrade 3", 7 * 3600, 3, 181},
      {"clock set back 2 h", -2 * 3600, 1, std::nullopt},
  };
  auto& controller = MakeController();
  for (const auto& c : cases) {
    probe_->offlineProfits.clear();
    data().SetIntValue(Key::OfflineProfitLevel, c.upgrade);
    // The "fresh install" row skips this write and must stay first, because each call below stores
    // a start time.
    if (c.awaySeconds) data().SetIntValue(Key::LastLevelStartTime, static_cast<int32_t>(NowSeconds() - *c.awaySeconds));
    controller.InitOfflineProfit();
    if (c.popup) {
      // Stops the test on a wrong count, since the next line reads the first element.
      ASSERT_EQ(probe_->offlineProfits.size(), 1u) << c.what;
      EXPECT_EQ(probe_->offlineProfits[0], *c.popup) << c.what;
    } else {
      EXPECT_TRUE(probe_->offlineProfits.empty()) << c.what;
    }
    // The start time is renewed with or without a popup, so the same absence is not paid twice.
    // Equality to the second relies on the clock standing still between the calls.
    EXPECT_EQ(data().GetIntValue(Key::LastLevelStartTime), NowSeconds()) << c.what;
  }
}

// Three cases: without a forced skin the stored one applies, the text "NULL" gives no skin at all,
// and other text is used as the id in place of the stored "5".
TEST_F(GameControllerTest, SkinOfThePlayersDartsFollowsForceSkin) {
  data().SetStringValue(Key::CurrentSkin, "5");
  auto& controller = MakeController();
  EXPECT_EQ(controller.CurrentSkinId(), std::optional<std::string>("5"));
  controller.ForceSkin = "NULL";
  EXPECT_EQ(controller.CurrentSkinId(), std::nullopt);
  controller.ForceSkin = "2";
  EXPECT_EQ(controller.CurrentSkinId(), std::optional<std::string>("2"));
}

// The level type goes before the configured number: after 4 has been set, the balloon challenge
// still gives 5. Level 1 also has 5, and level 2 falls back to 3.
TEST_F(GameControllerTest, DartsPerLevelReadsTheStoredLevelAndTheLevelType) {
  SetLevel(1);
  EXPECT_EQ(GameController::DartsPerLevel(), 5);
  SetLevel(2);
  EXPECT_EQ(GameController::DartsPerLevel(), 3);
  GameController::SetDartsPerLevel(4);
  EXPECT_EQ(GameConfig::DartsPerLevel, 4);
  EXPECT_EQ(GameController::DartsPerLevel(), 4);
  CurrentLevelData::Instance().CurrentLevelType = LevelType::Challenge_Balloon;
  EXPECT_EQ(GameController::DartsPerLevel(), 5);
}

TEST_F(GameControllerTest, InitCameraWidensTallScreensAndFitsOthersByHeight) {
  struct Case {
    int width;
    int height;
    float fieldOfView;
    float match;
  };
  // The view widens by how much taller the screen is than 1920 / 1080: 60 * (2340 / 1080) / (1920
  // / 1080) = 73.125. At 1536 x 2048 the ratio is about 1.33, below 1.78, so the angle stays at 60
  // and the canvas follows the height alone.
  const std::vector<Case> cases = {{1080, 2340, 73.125f, 0.5f}, {1536, 2048, 60.0f, 1.0f}};
  for (const auto& c : cases) {
    deskdarts::testing::HarnessOptions options;
    options.screenWidth = c.width;
    options.screenHeight = c.height;
    // The screen size is fixed when the harness is built, so each case needs a new one, and the
    // camera, canvas and controller must be made after it.
    Make(std::move(options));
    auto& camera = engine().CreateObject("Main Camera").AddComponent<engine::Camera>();
    auto& canvas = engine().CreateObject("Canvas").AddComponent<engine::ui::Canvas>();
    auto& controller = MakeController();
    // Only the canvas is handed over. The controller has to find the camera in the scene by
    // itself.
    controller.CanvasRef = &canvas;
    controller.EnableAutoAdjustCamera = false;
    controller.InitCamera();
    EXPECT_FLOAT_EQ(camera.fieldOfView, 60.0f) << "nothing without EnableAutoAdjustCamera";
    controller.EnableAutoAdjustCamera = true;
    controller.InitCamera();
    EXPECT_NEAR(camera.fieldOfView, c.fieldOfView, 1e-3f) << c.width << "x" << c.height;
    EXPECT_FLOAT_EQ(canvas.matchWidthOrHeight, c.match) << c.width << "x" << c.height;
  }
}

TEST_F(GameControllerTest, FirstStartBuildsTheLevelTypeAndRecordsTheLevel) {
  struct Case {
    int level;
    bool enableMatch;
    LevelType chosen;
    LevelType built;
  };
  // With the type at Default the level number decides: 5 is a reward level, and 10 is a match
  // level, or a reward level when matches are off. A challenge chosen beforehand is kept whatever
  // the number.
  const std::vector<Case> cases = {
      {1, true, LevelType::Default, LevelType::Default},  {5, true, LevelType::Default, LevelType::Reward},
      {10, true, LevelType::Default, LevelType::Match},   {10, false, LevelType::Default, LevelType::Reward},
      {3, true, LevelType::Challenge_Balloon, LevelType::Challenge_Balloon},
  };
  for (const auto& c : cases) {
    // A new harness for each row, so that the probe starts empty and every controller makes a real
    // first start.
    Make({});
    GameConfig::EnableMatch = c.enableMatch;
    SetLevel(c.level);
    CurrentLevelData::Instance().CurrentLevelType = c.chosen;
    // The level, the switch and the chosen type are set before this, because the start in the next
    // step reads them.
    MakeController(true);
    harness_->Step();
    ASSERT_EQ(probe_->levelsBuilt.size(), 1u) << "level " << c.level;
    EXPECT_EQ(probe_->levelsBuilt[0], c.built) << "level " << c.level;
    EXPECT_EQ(CurrentLevelData::Instance().CurrentLevelType, c.built);
    EXPECT_EQ(CurrentLevelData::Instance().CurrentLevelIndex, c.level);
    EXPECT_EQ(engine().time().targetFrameRate, 60);
    EXPECT_NE(engine().FindByName("NoTouchInterstitialHelper"), nullptr);
  }
}

// The test checks the limits of a valid placement and not exact positions, over several levels and
// with one or two items each.
TEST_F(GameControllerTest, MarkAddersStayOnTheDeskAwayFromTheCentreAndEachOther) {
  auto& desk = MakeDesk(12.0f);
  for (int level : {6, 7, 8, 11, 12, 13, 14, 16}) {
    auto& controller = MakeController();
    controller.EnableMarkAdders = true;
    controller.MarkAddersTemplate = NamedObject("MarkAdder");
    controller.CurrentDesk = &desk;
    SetLevel(level);
    controller.InitMarkAdders();
    EXPECT_GE(controller.MarkAddersCount, 1) << level;
    EXPECT_LE(controller.MarkAddersCount, 2) << level;
    const auto placed = ChildPositions(desk, "MarkAdder");
    // The count the controller reports must match what really hangs under the desk.
    EXPECT_EQ(static_cast<int>(placed.size()), controller.MarkAddersCount) << level;
    for (size_t i = 0; i < placed.size(); ++i) {
      EXPECT_GE(glm::length(placed[i]), 2.0f);
      // The desk reaches 6 from its centre, so 5.5 keeps half a unit clear of the edge.
      EXPECT_LE(std::abs(placed[i].x), 5.5f);
      EXPECT_LE(std::abs(placed[i].z), 5.5f);
      // Each pair is compared once, as j starts after i.
      for (size_t j = i + 1; j < placed.size(); ++j) EXPECT_GE(glm::length(placed[i] - placed[j]), 3.0f);
    }
    // The desk is shared by all levels, so its items are removed before the next one. Otherwise
    // the search by name would count them again.
    for (engine::Transform* child : desk.transform().Children())
      if (child->gameObject().name == "MarkAdder") engine().Destroy(child->gameObject());
    engine().Destroy(controller.gameObject());
    // Lets the destruction take effect before the next pass.
    harness_->Step();
  }
}

TEST_F(GameControllerTest, MarkAdderCountByLevelAndSwitch) {
  auto& desk = MakeDesk(12.0f);
  struct Case {
    int level;
    bool enabled;
    int count;
  };
  // Nothing is placed on levels 1 and 2, and one item on 3 and 4. Level 9 gets none because the
  // switch is off.
  const std::vector<Case> cases = {{1, true, 0}, {2, true, 0}, {3, true, 1}, {4, true, 1}, {9, false, 0}};
  for (const auto& c : cases) {
    auto& controller = MakeController();
    controller.EnableMarkAdders = c.enabled;
    controller.MarkAddersTemplate = NamedObject("MarkAdder");
    controller.CurrentDesk = &desk;
    SetLevel(c.level);
    // Cleared for each row, so the single message counted below belongs to this call.
    probe_->markAdderSets.clear();
    controller.InitMarkAdders();
    EXPECT_EQ(controller.MarkAddersCount, c.count) << c.level;
    EXPECT_EQ(probe_->markAdderSets.size(), 1u) << "published also when empty, level " << c.level;
    EXPECT_EQ(controller.NeedIntroMarkAdder, c.level == 3);
    if (c.level == 3) {
      const auto placed = ChildPositions(desk, "MarkAdder");
      ASSERT_EQ(placed.size(), 1u);
      // The introduction level has a fixed spot. It is about 3.16 from the centre, which also
      // keeps the minimum distance of 2.
      EXPECT_NEAR(glm::length(placed[0] - glm::vec3(-1.0f, 0.0f, -3.0f)), 0.0f, 1e-5f);
    }
    for (engine::Transform* child : desk.transform().Children())
      if (child->gameObject().name == "MarkAdder") engine().Destroy(child->gameObject());
    engine().Destroy(controller.gameObject());
    harness_->Step();
  }
}

TEST_F(GameControllerTest, ADeskWithoutRoomLeavesTheItemsOutInsteadOfSearchingForever) {
  // The desk reaches only 1.5 from its centre. With the half unit kept clear at the edge, the
  // furthest usable corner is about 1.41 away, short of the 2 that a mark adder needs.
  auto& desk = MakeDesk(3.0f);
  auto& controller = MakeController();
  controller.EnableMarkAdders = true;
  controller.MarkAddersTemplate = NamedObject("MarkAdder");
  controller.TrapTemplate = NamedObject("Trap");
  controller.CurrentDesk = &desk;
  // Past the introduction levels, so the items have to be searched for and do not go to a fixed
  // spot.
  SetLevel(22);
  controller.InitMarkAdders();
  EXPECT_TRUE(ChildPositions(desk, "MarkAdder").empty());
  // A trap is not attempted on every call at this level, so one empty result would prove little.
  // Ten calls make it likely that the search itself has run.
  for (int i = 0; i < 10; ++i) controller.InitTrap();
  EXPECT_TRUE(ChildPositions(desk, "Trap").empty());
}

TEST_F(GameControllerTest, TrapsFromLevelTwentyOne) {
  auto& desk = MakeDesk(12.0f);
  struct Case {
    int level;
    int minTraps;
    int maxTraps;
  };
  // No trap on 20, exactly one on the introduction level 21, and one or none after that.
  for (const Case& c : {Case{20, 0, 0}, Case{21, 1, 1}, Case{22, 0, 1}, Case{40, 0, 1}}) {
    auto& controller = MakeController();
    // Leaves the trap alone on the desk, so no mark adder can take its place.
    controller.EnableMarkAdders = false;
    controller.TrapTemplate = NamedObject("Trap");
    controller.CurrentDesk = &desk;
    SetLevel(c.level);
    controller.InitTrap();
    const auto traps = ChildPositions(desk, "Trap");
    EXPECT_GE(static_cast<int>(traps.size()), c.minTraps) << c.level;
    EXPECT_LE(static_cast<int>(traps.size()), c.maxTraps) << c.level;
    EXPECT_EQ(controller.NeedIntroTrap, c.level == 21);
    if (c.level == 21) {
      ASSERT_EQ(traps.size(), 1u);
      // Like the first mark adder, the first trap has a fixed spot.
      EXPECT_NEAR(glm::length(traps[0] - glm::vec3(-2.0f, 0.0f, -1.0f)), 0.0f, 1e-5f);
    }
    for (engine::Transform* child : desk.transform().Children())
      if (child->gameObject().name == "Trap") engine().Destroy(child->gameObject());
    engine().Destroy(controller.gameObject());
    harness_->Step();
  }
}

TEST_F(GameControllerTest, DeskCycleShowsOneDeskAndTurnsItFromTheSecondPass) {
  struct Case {
    int level;
    int desk;
    bool turns;
  };
  // With eight desks, level 9 shows the last one, index 7. Level 10 begins the second pass at
  // index 0, and level 12 is at index 2.
  for (const Case& c : {Case{9, 7, false}, Case{10, 0, true}, Case{12, 2, true}}) {
    Make({});
    auto& controller = MakeController();
    // All desks share a name, so the checks tell them apart by address and index.
    for (int i = 0; i < 8; ++i) controller.Desks.push_back(&MakeShownDesk("Desk"));
    SetLevel(c.level);
    controller.InitDesk();
    ASSERT_EQ(controller.CurrentDesk, controller.Desks[static_cast<size_t>(c.desk)]) << c.level;
    for (int i = 0; i < 8; ++i) EXPECT_EQ(controller.Desks[static_cast<size_t>(i)]->ActiveSelf(), i == c.desk);
    harness_->StepSeconds(1.0f);
    const float yaw = controller.CurrentDesk->transform().LocalEulerAngles().y;
    // The tolerance covers frame rounding: at 60 frames a second one frame turns the desk by 0.2
    // degrees.
    EXPECT_NEAR(yaw, c.turns ? 12.0f : 0.0f, 0.3f) << "12 degrees per second, level " << c.level;
    if (!c.turns) continue;
    controller.SetRotateDeskPauseStatus(true);
    harness_->StepSeconds(1.0f);
    // Compared with the angle read before the pause. A desk that kept turning would be 12 degrees
    // further on.
    EXPECT_NEAR(controller.CurrentDesk->transform().LocalEulerAngles().y, yaw, 1e-3f) << "paused while a dart flies";
  }
}

// Covers both the turning and the mask laid over the desk. The mask is checked for every level,
// including the one where the desk stands still.
TEST_F(GameControllerTest, RewardDeskTurnsFromTheSecondRewardLevelWithTheEasingsInTurn) {
  struct Case {
    int level;
    bool turns;
    engine::Ease ease;
  };
  // The easing changes every ten levels from 15 on, and 55, four changes later, is back at Linear.
  // For level 5 the listed easing is not compared, since nothing turns.
  for (const Case& c : {Case{5, false, engine::Ease::Linear}, Case{15, true, engine::Ease::Linear},
                        Case{25, true, engine::Ease::InOutBack}, Case{35, true, engine::Ease::InOutElastic},
                        Case{55, true, engine::Ease::Linear}}) {
    Make({});
    engine::Material mask;
    mask.color = {1.0f, 1.0f, 1.0f, 0.5f};
    auto& controller = MakeController();
    controller.RewardDesk = &MakeShownDesk("RewardDesk");
    // Only the address is passed on, so the local material must exist while the controller builds
    // the mask.
    controller.DeskMaskMaterial = &mask;
    CurrentLevelData::Instance().CurrentLevelType = LevelType::Reward;
    SetLevel(c.level);
    controller.InitRewardDesk();
    EXPECT_TRUE(controller.RewardDesk->ActiveSelf());
    EXPECT_EQ(engine().tweens().IsTweening(*controller.RewardDesk), c.turns) << c.level;
    if (c.turns) {
      EXPECT_EQ(controller.CurrentRewardDeskRotateType, c.ease) << c.level;
    }

    // The mask: a flat copy of the models in the mask material, without colliders.
    engine::Transform* maskCopy = controller.RewardDesk->transform().Find("Mask");
    // Stops here if there is no copy, because the following lines use the pointer.
    ASSERT_NE(maskCopy, nullptr);
    EXPECT_FLOAT_EQ(maskCopy->LocalScale().y, 0.01f);
    std::vector<engine::MeshRenderer*> renderers;
    maskCopy->gameObject().GetComponentsInChildren<engine::MeshRenderer>(renderers, true);
    // One renderer, as the desk's models have just one.
    ASSERT_EQ(renderers.size(), 1u);
    // The desk's own colour is different, so equality shows that the material was replaced in the
    // copy.
    EXPECT_EQ(renderers[0]->material.color, mask.color);
    std::vector<engine::Collider*> colliders;
    maskCopy->gameObject().GetComponentsInChildren<engine::Collider>(colliders, true);
    EXPECT_TRUE(colliders.empty());
  }
}

// The two tests work in opposite ways near an edge: a point counts as on the desk only with some
// margin inside it, but as on the trap already from a little outside.
TEST_F(GameControllerTest, DeskAndTrapTestsProbeAroundThePoint) {
  MakeDesk(12.0f);
  auto& trap = engine().CreateObject("Trap");
  trap.layer = engine::LayerMask::kTrap;
  trap.transform().SetPosition({2.0f, 0.0f, 2.0f});
  trap.AddComponent<engine::BoxCollider>().size = {1.0f, 0.2f, 1.0f};

  EXPECT_TRUE(GameController::IsOnDesk({0.0f, 0.0f, 0.0f}));
  // The desk ends at 6. A probe 0.2 further out reaches 5.9 on either axis and still finds it.
  EXPECT_TRUE(GameController::IsOnDesk({5.7f, 0.0f, -5.7f}));
  // 0.1 inside the edge: the probe 0.2 further out misses the desk.
  EXPECT_FALSE(GameController::IsOnDesk({5.9f, 0.0f, 0.0f}));
  EXPECT_FALSE(GameController::IsOnDesk({0.0f, 0.0f, -5.9f}));
  EXPECT_FALSE(GameController::IsOnDesk({9.0f, 0.0f, 0.0f}));

  EXPECT_TRUE(GameController::IsOnTrap({2.0f, 0.0f, 2.0f}));
  // The trap covers 1.5 to 2.5. This point is 0.1 outside and still counts, while 2.9 is 0.4
  // outside and does not.
  EXPECT_TRUE(GameController::IsOnTrap({2.6f, 0.0f, 2.0f}));
  EXPECT_FALSE(GameController::IsOnTrap({2.9f, 0.0f, 2.0f}));
  EXPECT_FALSE(GameController::IsOnTrap({0.0f, 0.0f, 0.0f}));
  // The angle is measured from the z axis: the arc tangent of 4 / 10 is 21.80 degrees, positive
  // for a point at negative x and z.
  EXPECT_NEAR(GameController::CalPlayerAngle({-4.0f, 0.0f, -10.0f}), 21.80f, 0.01f);
}

}  // namespace
