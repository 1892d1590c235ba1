// Packing glyphs and pictures into atlas textures.
#include "platform/shelf_packer.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace platform {
namespace {

// Packs rectangles and checks each position that Pack writes to `at` against the texture's bounds
// and all rectangles placed before. The fixed seed repeats the same sizes on each run with the
// same library.
TEST(ShelfPacker, PlacesRectanglesInsideWithoutOverlapUntilFull) {
  ShelfPacker packer(256);
  std::mt19937 random(7);
  std::uniform_int_distribution<int> side(4, 40);
  struct Placed {
    glm::ivec2 at, size;
  };
  std::vector<Placed> placed;
  glm::ivec2 at;
  int refused = 0;
  for (int i = 0; i < 400; ++i) {
    const glm::ivec2 size(side(random), side(random));
    if (!packer.Pack(size.x, size.y, at)) {
      ++refused;
      // A refusal does not end the loop, as a smaller rectangle may still fit later.
      continue;
    }
    ASSERT_GE(at.x, 0);
    ASSERT_GE(at.y, 0);
    ASSERT_LE(at.x + size.x, 256);
    ASSERT_LE(at.y + size.y, 256);
    for (const Placed& p : placed) {
      // Two rectangles are apart when one starts at or past the other's end on either axis;
      // touching edges are allowed.
      const bool apart = at.x >= p.at.x + p.size.x || p.at.x >= at.x + size.x || at.y >= p.at.y + p.size.y ||
                         p.at.y >= at.y + size.y;
      ASSERT_TRUE(apart) << "overlap at " << at.x << "," << at.y;
    }
    placed.push_back({at, size});
  }
  // Sides average 22, so 400 rectangles need roughly 193,600 pixels of the 65,536 there are.
  EXPECT_GT(refused, 0) << "400 rectangles should not fit in 256 x 256";
  int used = 0;
  for (const Placed& p : placed) used += p.size.x * p.size.y;
  EXPECT_GT(used, 256 * 256 / 2) << "the packer wastes more than half the texture";
}

TEST(ShelfPacker, RefusesWhatCannotFit) {
  ShelfPacker packer(64);
  glm::ivec2 at;
  EXPECT_FALSE(packer.Pack(65, 10, at));
  EXPECT_FALSE(packer.Pack(10, 65, at));
  EXPECT_FALSE(packer.Pack(0, 10, at));
  // The refused calls must have taken no space, or this exact fit would fail.
  EXPECT_TRUE(packer.Pack(64, 64, at));
  EXPECT_FALSE(packer.Pack(1, 1, at));
}

}  // namespace
}  // namespace platform
