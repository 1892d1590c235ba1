/*
 * Registers all art pictures together and checks that one call makes environment icons, flags and
 * skin cards available by path. Each card must have the expected size, clear corners and enough of
 * its pendant's main colour, and must differ from the cards before it.
 */
#include <set>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "art/pendants.h"
#include "art/picture_registry.h"
#include "art/skin_icons.h"

namespace art {
namespace {

// Rows are stored one after another, four bytes a pixel: in a picture 128 wide, (64, 8) starts at
// byte (8 * 128 + 64) * 4 = 4352.
const uint8_t* Pixel(const engine::Picture& p, int x, int y) {
  return &p.rgba[static_cast<size_t>((y * p.width + x) * 4)];
}

TEST(SkinIcons, OneCardPerSkinIdShowingItsPendant) {
  engine::Resources resources;
  RegisterArtPictures(resources);
  EXPECT_NE(resources.LoadPicture("Environment/Icon/0"), nullptr);
  EXPECT_NE(resources.LoadPicture("Flag/0"), nullptr);
  std::vector<std::vector<uint8_t>> seen;
  for (int i = 0; i < kPendantCount; ++i) {
    SCOPED_TRACE(i);
    const engine::Picture* icon = resources.LoadPicture("Skin/Icon/" + std::to_string(i));
    ASSERT_NE(icon, nullptr);
    ASSERT_EQ(icon->width, 128);
    ASSERT_EQ(icon->height, 128);
    ASSERT_EQ(icon->rgba.size(), 128u * 128u * 4u);
    // Rounded card: the corners clear, the edges' middles solid.
    EXPECT_EQ(Pixel(*icon, 0, 0)[3], 0);
    EXPECT_EQ(Pixel(*icon, 127, 127)[3], 0);
    EXPECT_EQ(Pixel(*icon, 64, 8)[3], 255);
    // The pendant's main colour fills a good part of the middle.
    const glm::vec4 main = Pendant(i).main;
    int close = 0;
    for (int y = 32; y < 96; ++y)
      for (int x = 32; x < 96; ++x) {
        const uint8_t* p = Pixel(*icon, x, y);
        const glm::vec3 c = glm::vec3(p[0], p[1], p[2]) / 255.0f;
        // Bytes are scaled to 0..1 to match the look's colour, and a distance below 0.2 leaves
        // room for shading. Over 200 of the 4096 pixels sampled must pass.
        close += glm::length(c - glm::vec3(main)) < 0.2f;
      }
    EXPECT_GT(close, 200) << Pendant(i).name;
    EXPECT_EQ(std::find(seen.begin(), seen.end(), icon->rgba), seen.end());
    seen.push_back(icon->rgba);
  }
  EXPECT_EQ(resources.LoadPicture("Skin/Icon/12"), nullptr);
}

}  // namespace
}  // namespace art
