// Every test of every suite starts in the state of a fresh launch: the game's process-wide instances are
// reset before its fixture is set up, so no fixture resets globals of its own.
#include <gtest/gtest.h>

#include "core/game_instances.h"

namespace {

class LaunchStateForEveryTest : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { GameInstances::ResetForLaunch(); }
};

const bool kRegistered = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new LaunchStateForEveryTest);
  return true;
}();

}  // namespace
