// The seeded generator: repeatable sequences, integer ranges without the upper bound, float ranges with both.
#include "engine/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <glm/geometric.hpp>
#include <set>

#include "engine/engine.h"

namespace engine {
namespace {

TEST(RandomTest, TheSameSeedGivesTheSameSequence) {
  Random a(42), b(42), other(43);
  bool differs = false;
  for (int i = 0; i < 200; ++i) {
    const int x = a.Range(0, 1000);
    EXPECT_EQ(x, b.Range(0, 1000));
    EXPECT_EQ(a.Range(-1.0f, 1.0f), b.Range(-1.0f, 1.0f));
    differs |= x != other.Range(0, 1000);
    other.Range(-1.0f, 1.0f);
  }
  EXPECT_TRUE(differs);

  // Seeding again restarts the sequence; the engine's generator takes its seed from the options.
  Random again(7);
  const float first = again.Value();
  again.Seed(7);
  EXPECT_EQ(again.Value(), first);
  Engine::Options options;
  options.seed = 7;
  Engine engine(std::move(options));
  EXPECT_EQ(engine.random().Value(), first);
}

TEST(RandomTest, IntegerRangesExcludeTheUpperBound) {
  struct Case {
    int min, max;
  };
  const Case cases[] = {{0, 10}, {-5, 5}, {3, 4}, {7, 7}, {-3, -1}, {0, 2}, {INT_MIN, INT_MAX}, {INT_MAX - 1, INT_MAX}};
  Random random(5);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.min << ".." << c.max);
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i) {
      const int v = random.Range(c.min, c.max);
      if (c.min == c.max) {
        ASSERT_EQ(v, c.min);
      } else {
        ASSERT_GE(v, c.min);
        ASSERT_LT(v, c.max);
      }
      seen.insert(v);
    }
    // Small ranges show every value.
    if (static_cast<int64_t>(c.max) - c.min <= 20) {
      EXPECT_EQ(seen.size(), static_cast<size_t>(std::max(c.max - c.min, 1)));
    }
  }
}

TEST(RandomTest, FloatRangesStayWithinBothBounds) {
  struct Case {
    float min, max;
  };
  const Case cases[] = {{0, 1}, {-1, 1}, {0.1f, 0.3f}, {-0.3f, -0.1f}, {2.5f, 7.3f}, {0, 360}, {5, 5}, {1e-3f, 2e-3f}};
  // Seeds whose first draw is the very top and the very bottom of the generator's range.
  constexpr uint64_t kTopSeed = 8280086, kBottomSeed = 15115159;
  ASSERT_EQ(Random(kTopSeed).Value(), 1.0f);
  ASSERT_EQ(Random(kBottomSeed).Value(), 0.0f);
  Random random(11);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.min << ".." << c.max);
    EXPECT_EQ(Random(kTopSeed).Range(c.min, c.max), c.max) << "the upper bound is included";
    EXPECT_EQ(Random(kBottomSeed).Range(c.min, c.max), c.min) << "the lower bound is included";
    float low = c.max, high = c.min;
    for (int i = 0; i < 5000; ++i) {
      const float v = random.Range(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LE(v, c.max);
      low = std::min(low, v);
      high = std::max(high, v);
    }
    // Spread over the whole range.
    EXPECT_LE(low, c.min + (c.max - c.min) * 0.01f);
    EXPECT_GE(high, c.max - (c.max - c.min) * 0.01f);
  }
}

TEST(RandomTest, InsideUnitCircleStaysInside) {
  Random random(3);
  float farthest = 0;
  for (int i = 0; i < 5000; ++i) farthest = std::max(farthest, glm::length(random.InsideUnitCircle()));
  EXPECT_LE(farthest, 1.0f + 1e-6f);
  EXPECT_GT(farthest, 0.99f);
}

}  // namespace
}  // namespace engine
