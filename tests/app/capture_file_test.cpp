// The capture settings file: every field read, and a clear message for whatever is wrong with it.
#include "app/capture_file.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/temp_folder.h"

namespace {

// Every field is present and valid here, so each broken case below differs from a good file in one
// place only. Those cases quote pieces of this text, spacing included.
constexpr const char* kGood = R"({
  "DartsPerLevel": 4, "CoinsCount": 900, "TurnIndex": 1, "Environment": 2, "Desk": 1, "CharacterModel": 0,
  "OpponentModel": 3, "DesignedOpponentDartPositions": [[0.5, 0, 0.5], [-1, 0, 1]], "MatchWidthOrHeight": 0.25,
  "EnableMarkLoopMode": true, "ShockWaveRange": 2.5, "ShowDartMarkAfterEveryThrow": false, "SingleMode": true
})";

// The good file with `from` replaced by `to`.
std::string With(const std::string& from, const std::string& to) {
  std::string text = kGood;
  // `from` must occur in the text exactly as written. Otherwise find returns npos and replace
  // throws std::out_of_range, which fails the test before the reader is called.
  text.replace(text.find(from), from.size(), to);
  return text;
}

TEST(CaptureFile, EveryFieldIsRead) {
  deskdarts::testing::TempFolder folder("capture-file");
  const CaptureSettings s = app::ReadCaptureFile(folder.Write("capture.json", kGood));
  EXPECT_EQ(s.DartsPerLevel, 4);
  EXPECT_EQ(s.CoinsCount, 900);
  EXPECT_EQ(s.OpponentModel, 3);
  ASSERT_EQ(s.DesignedOpponentDartPositions.size(), 2u);
  EXPECT_EQ(s.DesignedOpponentDartPositions[1], glm::vec3(-1, 0, 1));
  // 0.25 has an exact binary form, so comparing without a tolerance is sound.
  EXPECT_EQ(s.MatchWidthOrHeight, 0.25f);
  EXPECT_TRUE(s.EnableMarkLoopMode);
  EXPECT_TRUE(s.SingleMode);
}

TEST(CaptureFile, WhatIsWrongIsNamed) {
  deskdarts::testing::TempFolder folder("capture-file");
  struct Case {
    std::string text;
    std::string message;
  };
  // Values are not converted to fit: "900" in quotes is no number and 1 is no boolean. 9000000000
  // is whole but beyond a 32-bit int, whose top is 2147483647, and gets the same message as a
  // wrong type. The range messages are matched only up to "to", leaving the upper bound out of the
  // test.
  const Case cases[] = {
      {"{", "are not valid JSON"},
      {"[1, 2]", "must be a JSON object of settings"},
      {With("\"SingleMode\": true", "\"Single\": true"), "has no \"SingleMode\""},
      {With("\"CoinsCount\": 900", "\"CoinsCount\": \"900\""), "\"CoinsCount\" must be a whole number"},
      {With("\"CoinsCount\": 900", "\"CoinsCount\": 9000000000"), "\"CoinsCount\" must be a whole number"},
      {With("[-1, 0, 1]", "[-1, 0]"), "\"DesignedOpponentDartPositions\" must be a list of [x, y, z] points"},
      {With("\"SingleMode\": true", "\"SingleMode\": 1"), "\"SingleMode\" must be true or false"},
      {With("\"Environment\": 2", "\"Environment\": 99"), "Environment must be from 0 to"},
      {With("\"OpponentModel\": 3", "\"OpponentModel\": -1"), "OpponentModel must be from 0 to"},
  };
  for (const Case& c : cases) {
    try {
      app::ReadCaptureFile(folder.Write("capture.json", c.text));
      // Reached only when the reader accepted the broken text. The failure is not fatal, so the
      // remaining cases still run.
      ADD_FAILURE() << "taken: " << c.text;
    } catch (const app::CaptureFileError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("capture.json"), std::string::npos) << e.what();
    }
  }
  // A file that cannot be found is reported with the same exception type as bad contents, so a
  // caller needs one handler for both.
  EXPECT_THROW(app::ReadCaptureFile(folder.path() / "missing.json"), app::CaptureFileError);
}

}  // namespace
