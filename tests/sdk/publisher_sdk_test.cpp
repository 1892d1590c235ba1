// The publisher SDK stand-in: its ready event, the remote configuration file and the analytics lines.
#include "sdk/publisher_sdk.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "tests/support/temp_folder.h"

namespace {

using deskdarts::testing::TempFolder;

class PublisherSdkTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, so `errors` exists before the sink that writes to it
  // is installed. Only Error lines are kept, which lets the tests count failures exactly.
  PublisherSdkTest()
      : previousSink_(engine::log::SetSink([this](engine::LogLevel level, std::string_view text) {
          if (level == engine::LogLevel::Error) errors.emplace_back(text);
        })) {
    sdk.Reset();
  }
  // The sink holds `this`, so the previous one goes back before the members are destroyed.
  ~PublisherSdkTest() override {
    sdk.Reset();
    engine::log::SetSink(std::move(previousSink_));
  }

  // Initialises with the data folder and `remote`, and runs it until ready.
  void Start(std::optional<std::filesystem::path> remote = std::nullopt) {
    sdk::PublisherSettings settings;
    settings.dataFolder = folder.path();
    settings.remoteConfigFile = std::move(remote);
    sdk.Configure(settings);
    sdk.Initialize();
    // Runs at most 120 frames, two seconds of SDK time. If the SDK is still not ready then, the
    // loop just ends, so a test that depends on readiness has to check Ready itself.
    for (int frame = 0; frame < 120 && !sdk.Ready(); ++frame) sdk.Advance(1.0f / 60.0f);
  }

  sdk::PublisherSdk& sdk = sdk::PublisherSdk::Instance();
  TempFolder folder{"publisher"};
  std::vector<std::string> errors;

 private:
  engine::log::Sink previousSink_;
};

TEST_F(PublisherSdkTest, ReadyComesOnceAfterItsDelayToEveryListenerInOrder) {
  std::vector<int> calls;
  sdk.AddReadyListener([&] { calls.push_back(1); });
  sdk.AddReadyListener([&] { calls.push_back(2); });
  // Time that passes before Initialize does not count towards the delay.
  sdk.Advance(5.0f);
  EXPECT_TRUE(calls.empty()) << "not before it is initialised";
  sdk::PublisherSettings settings;
  settings.readySeconds = 0.5f;
  sdk.Configure(settings);
  sdk.Initialize();
  // 0.3 s is short of the 0.5 s delay; the second step brings the total to 0.6 s and raises the
  // event.
  sdk.Advance(0.3f);
  EXPECT_TRUE(calls.empty());
  sdk.Advance(0.3f);
  // Neither a repeated Initialize nor more time may raise the event again, or `calls` would read
  // 1, 2, 1, 2.
  sdk.Initialize();
  sdk.Advance(5.0f);
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  EXPECT_TRUE(sdk.Ready());
}

TEST_F(PublisherSdkTest, RemoteValuesComeFromTheFileAndFallBackToTheDefault) {
  struct Case {
    const char* name;
    std::string text;
    int32_t expected;
    bool error;
  };
  // 4294967298 is 2 to the power of 32 plus 2, so cutting it down to 32 bits would give 2.
  // Expecting 0 shows that the value is refused, not wrapped.
  const Case cases[] = {
      {"a whole number", R"({"MixDHCN": 2, "Other": "x"})", 2, false},
      {"a negative one", R"({"MixDHCN": -3})", -3, false},
      {"the key absent", R"({"Other": 1})", 0, false},
      {"a fraction", R"({"MixDHCN": 1.5})", 0, true},
      {"a text", R"({"MixDHCN": "2"})", 0, true},
      {"beyond 32 bits", R"({"MixDHCN": 4294967298})", 0, true},
      {"not JSON", R"({"MixDHCN": 2)", 0, true},
      {"not an object", R"([2])", 0, true},
      {"empty", "", 0, true},
  };
  for (const Case& c : cases) {
    // The cases share one SDK instance and one file name, so each starts from a reset and
    // overwrites the file before the SDK reads it.
    sdk.Reset();
    errors.clear();
    Start(folder.Write("remote.json", c.text));
    EXPECT_TRUE(sdk.Ready()) << c.name << ": ready also without a configuration";
    EXPECT_EQ(sdk.GetRemoteConfigInt("MixDHCN", 0), c.expected) << c.name;
    // Counted after the lookup, so a complaint about the file and one about the value's type both
    // show up here. An absent key is no error.
    EXPECT_EQ(errors.size(), c.error ? 1u : 0u) << c.name;
    // With a start position of 0, rfind returns 0 only if the line begins with the prefix.
    for (const std::string& error : errors) EXPECT_EQ(error.rfind("PublisherSdk: ", 0), 0u) << error;
  }
}

TEST_F(PublisherSdkTest, AMissingFileIsAnErrorOnlyWhenItWasNamed) {
  Start(folder.path() / "missing.json");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("missing.json does not exist; using the defaults"), std::string::npos) << errors[0];
  // The default is 7 here, so the result can only have come from the argument and not from a zero
  // left somewhere.
  EXPECT_EQ(sdk.GetRemoteConfigInt("MixDHCN", 7), 7);

  // Without a named file the data folder's remote_config.json is read when there is one.
  sdk.Reset();
  errors.clear();
  Start();
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(sdk.GetRemoteConfigInt("MixDHCN", 0), 0);
  sdk.Reset();
  folder.Write(sdk::PublisherSdk::kRemoteConfigFileName, R"({"MixDHCN": 3})");
  Start();
  EXPECT_EQ(sdk.GetRemoteConfigInt("MixDHCN", 0), 3);
}

TEST_F(PublisherSdkTest, ReportsAreAppendedAsJsonLinesAndEarlierLinesStay) {
  // The file has a line before the SDK starts; opening it for anything but appending would lose
  // that line.
  folder.Write(sdk::AnalyticsLog::kFileName, "{\"earlier\":true}\n");
  Start();
  int done = 0;
  sdk.LevelStarted(7);
  sdk.LevelCompleted(7, [&] { ++done; });
  sdk.LevelFailed(10002, [&] { ++done; }, "say \"hi\"\n");
  // No Advance comes between the reports and this check, so the continuations must have run inside
  // the calls themselves.
  EXPECT_EQ(done, 2);
  // A second run appends to the same file.
  sdk.Reset();
  Start();
  sdk.LevelStarted(8);

  const std::vector<std::string> lines = folder.Lines(sdk::AnalyticsLog::kFileName);
  // One earlier line, three from the first run and one from the second. The line break inside the
  // failed level's name must not add a sixth.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "{\"earlier\":true}");
  // The time at the head of a line changes from run to run, so only the part from "event" on is
  // compared; the head is checked on its own below.
  const auto tail = [](const std::string& line) { return line.substr(line.find("\"event\"")); };
  EXPECT_EQ(tail(lines[1]), "\"event\":\"level_started\",\"level\":7}");
  EXPECT_EQ(tail(lines[2]), "\"event\":\"level_completed\",\"level\":7}");
  EXPECT_EQ(tail(lines[3]), "\"event\":\"level_failed\",\"level\":10002,\"name\":\"say \\\"hi\\\"\\u000a\"}");
  EXPECT_EQ(tail(lines[4]), "\"event\":\"level_started\",\"level\":8}");
  EXPECT_EQ(lines[1].rfind("{\"time\":\"", 0), 0u) << lines[1];
  EXPECT_TRUE(errors.empty());
}

TEST_F(PublisherSdkTest, AnUnwritableAnalyticsFileIsReportedOnceAndTheGameGoesOn) {
  sdk::PublisherSettings settings;
  // The folder is never created, so the analytics file cannot be opened in it.
  settings.dataFolder = folder.path() / "no-such-folder";
  sdk.Configure(settings);
  sdk.Initialize();
  int done = 0;
  sdk.LevelStarted(1);
  sdk.LevelCompleted(1, [&] { ++done; });
  // The continuation runs although its report could not be written; otherwise the game would hang
  // after a level.
  EXPECT_EQ(done, 1);
  // Two reports were lost but only one error is logged.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("analytics cannot be written"), std::string::npos) << errors[0];
}

}  // namespace
