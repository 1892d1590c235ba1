/*
 * Checks that OnAction does not throw without a subscriber and, once OnAniAction is set, hands it
 * the action's name exactly once.
 */
#include "core/ani_event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using QuillfenGames::AniEvent;

TEST(AniEventTest, OnActionPassesTheNameToItsSubscriberIfThereIsOne) {
  AniEvent relay;
  EXPECT_NO_THROW(relay.OnAction("OnThrowDart"));

  std::vector<std::string> heard;
  relay.OnAniAction = [&](const std::string& name) { heard.push_back(name); };
  relay.OnAction("OnThrowDart");
  EXPECT_EQ(heard, (std::vector<std::string>{"OnThrowDart"}));
}

}  // namespace
