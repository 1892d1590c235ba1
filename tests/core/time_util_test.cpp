#include "core/time_util.h"

#include <gtest/gtest.h>

#include "engine/engine.h"

namespace {

using QuillfenGames::TimeUtil;

constexpr int64_t kMarch10Utc = 1710028800000;  // 2024-03-10 00:00 UTC
constexpr int64_t kMinute = 60000;

TEST(TimeUtilTest, GetTimestampIsTheEngineClockInMilliseconds) {
  engine::Engine engine({});
  engine.clock().Set(kMarch10Utc + 123);
  EXPECT_EQ(TimeUtil::GetTimestamp(), kMarch10Utc + 123);
}

TEST(TimeUtilTest, TheDateTurnsAtLocalMidnightWhateverTheUtcDate) {
  engine::Engine engine({});
  // UTC+2: both moments fall on 10 March in UTC. UTC-5 and UTC+14: both on 11 or both on 9 March.
  for (int offset : {120, -300, 840, 0, -720}) {
    engine.clock().SetUtcOffsetMinutes(offset);
    engine.clock().Set(kMarch10Utc + (23 * 60 + 59 - offset) * kMinute);
    EXPECT_EQ(TimeUtil::GetDate(), "20240310") << "23:59 at offset " << offset;
    engine.clock().Set(kMarch10Utc + (24 * 60 + 1 - offset) * kMinute);
    EXPECT_EQ(TimeUtil::GetDate(), "20240311") << "00:01 at offset " << offset;
  }
}

}  // namespace
