// The review prompt: the client's preparation and launch over the review service stand-in.
#include "services/in_app_review_for_play.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "sdk/device_services.h"
#include "sdk/review_service.h"
#include "services/game_review_manager.h"
#include "tests/support/harness.h"

namespace {

class InAppReviewTest : public ::testing::Test {
 protected:
  // `lines` is declared before previousSink_, so it exists when the sink starts to write to it.
  InAppReviewTest()
      : previousSink_(engine::log::SetSink([this](engine::LogLevel, std::string_view text) {
          const std::string line(text);
          // Only lines that begin with one of these two names are kept, so the tests can compare
          // the whole list without being upset by other logging.
          if (line.rfind("InAppReviewForPlay", 0) == 0 || line.rfind("GameReviewManager", 0) == 0)
            lines.push_back(line);
        })) {
    // Preparation fails with NetworkUnavailable when offline, so the result must not hang on the
    // machine that runs the test.
    sdk::DeviceServices::Instance().ForceReachability(true);
  }
  ~InAppReviewTest() override {
    // The forced answer lives in a shared instance that outlasts the fixture, so it is lifted
    // here.
    sdk::DeviceServices::Instance().ForceReachability(std::nullopt);
    engine::log::SetSink(std::move(previousSink_));
  }
  // One second of frames is enough for the service to answer one request. A preparation and a
  // launch are two requests and need one call each.
  void Answer() { harness.StepSeconds(1.0f); }

  deskdarts::testing::Harness harness;
  InAppReviewForPlay& review = InAppReviewForPlay::Instance();
  std::vector<std::string> lines;

 private:
  engine::log::Sink previousSink_;
};

TEST_F(InAppReviewTest, APreparedTicketServesOneLaunch) {
  review.Init();
  int prepared = 0, shown = 0;
  review.Prepare([&] { ++prepared; }, nullptr);
  // Prepare returns before the service has answered; the callback and the ticket come with later
  // frames.
  EXPECT_TRUE(review.Preparing());
  Answer();
  EXPECT_EQ(prepared, 1);
  EXPECT_TRUE(review.IsReadyForInAppReview);
  ASSERT_TRUE(review.ReviewInfoInstance.has_value());
  review.Show([&] { ++shown; }, nullptr);
  Answer();
  EXPECT_EQ(shown, 1);
  // The launch uses up the ticket, so both the flag and the stored review info are cleared.
  EXPECT_FALSE(review.IsReadyForInAppReview);
  EXPECT_FALSE(review.ReviewInfoInstance.has_value());
  // The ticket is gone: a second launch is ignored.
  review.Show([&] { ++shown; }, nullptr);
  Answer();
  EXPECT_EQ(shown, 1);
  // The ignored second launch leaves no line in the log either.
  EXPECT_EQ(lines, (std::vector<std::string>{"InAppReviewForPlay PrepareInAppReview Success:NoError",
                                             "InAppReviewForPlay ShowInAppReview Success:NoError"}));
}

TEST_F(InAppReviewTest, RequestsMadeWhileOneRunsAreDroppedWithTheirCallbacks) {
  review.Init();
  std::vector<std::string> calls;
  review.Prepare([&] { calls.push_back("first"); }, nullptr);
  // Dropped while the first preparation runs. Not even its failure callback is called, so a caller
  // cannot count on hearing back.
  review.Prepare([&] { calls.push_back("second"); }, [&] { calls.push_back("second failed"); });
  Answer();
  // The first preparation has been answered by now, so its ticket is there for this launch; the
  // next call finds the launch under way and is dropped.
  review.Show([&] { calls.push_back("launch"); }, nullptr);
  review.Show([&] { calls.push_back("launch again"); }, nullptr);
  Answer();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "launch"}));
}

TEST_F(InAppReviewTest, ALaunchBeforeAnyPreparationDoesNothing) {
  review.Init();
  int calls = 0;
  // Without a ticket neither callback runs, the failure one included.
  review.Show([&] { ++calls; }, [&] { ++calls; });
  EXPECT_FALSE(review.Launching());
  Answer();
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(lines.empty());
}

TEST_F(InAppReviewTest, FailuresAreLoggedWithTheirCodeAndReportedOnce) {
  struct Case {
    const char* name;
    bool offline;
    bool failLaunch;
    std::vector<std::string> calls;
    std::string line;
  };
  const Case cases[] = {
      {"offline", true, false, {"prepare failed"}, "InAppReviewForPlay PrepareInAppReview Fail:NetworkUnavailable"},
      {"launch refused", false, true, {"prepared", "launch failed"},
       "InAppReviewForPlay ShowInAppReview Fail:ServiceUnavailable"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lines.clear();
    // Set anew in each case, because the first case leaves the device offline and both run on the
    // same harness.
    sdk::DeviceServices::Instance().ForceReachability(!c.offline);
    review.Init();
    std::vector<std::string> calls;
    review.Prepare([&] { calls.push_back("prepared"); }, [&] { calls.push_back("prepare failed"); });
    Answer();
    if (c.failLaunch) {
      // The refusal is configured only after the preparation has succeeded, so that a ticket
      // exists and the error meets the launch.
      sdk::ReviewSettings refusing;
      refusing.forcedError = sdk::ReviewErrorCode::ServiceUnavailable;
      sdk::ReviewService::Instance().Configure(refusing);
      review.Show([&] { calls.push_back("launched"); }, [&] { calls.push_back("launch failed"); });
      Answer();
    }
    EXPECT_EQ(calls, c.calls);
    ASSERT_FALSE(lines.empty());
    // The refused launch logs its successful preparation first, so only the last line is compared.
    EXPECT_EQ(lines.back(), c.line);
    // False in both cases: offline no ticket was ever obtained, and a failed launch does not keep
    // its ticket.
    EXPECT_FALSE(review.IsReadyForInAppReview);
  }
}

TEST_F(InAppReviewTest, TheGamesRequestPreparesAndLaunchesWithoutCallbacks) {
  GameReviewManager::Instance().Show();
  // The first call covers the preparation. The launch then follows without another request from
  // the game, and the second call covers it.
  Answer();
  Answer();
  EXPECT_EQ(lines, (std::vector<std::string>{"GameReviewManager:Android Show",
                                             "InAppReviewForPlay PrepareInAppReview Success:NoError",
                                             "InAppReviewForPlay ShowInAppReview Success:NoError"}));
  EXPECT_EQ(sdk::ReviewService::Instance().PromptsShown(), 1);
}

TEST_F(InAppReviewTest, InAWindowTheLaunchWaitsForThePlayersAnswer) {
  sdk::ReviewSettings window;
  window.interactive = true;
  sdk::ReviewService::Instance().Configure(window);
  GameReviewManager::Instance().Show();
  // A single call is enough for the preparation to be answered and the prompt to appear.
  Answer();
  ASSERT_NE(harness.engine().FindByName(sdk::ReviewService::kPrompt), nullptr);
  // Far longer than an unattended launch takes, so only the missing answer can be holding it up.
  harness.StepSeconds(5.0f);
  EXPECT_TRUE(review.Launching()) << "the prompt waits for the player";
  harness.TapButton("ReviewStar5");
  // Gives the tap two frames to close the prompt and end the launch.
  harness.Step(2);
  EXPECT_EQ(harness.engine().FindByName(sdk::ReviewService::kPrompt), nullptr);
  EXPECT_FALSE(review.Launching());
  EXPECT_EQ(lines.back(), "InAppReviewForPlay ShowInAppReview Success:NoError");
}

}  // namespace
