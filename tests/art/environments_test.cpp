/*
 * Builds every environment in one engine and checks its parts, its recorded settings and that its
 * scenery keeps clear of the play area. Names go into a set, so a repeated one shows up as a short
 * count at the end. The icons are then registered in a separate resource store and read back by
 * path, as pictures that must differ from each other.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "art/environments.h"
#include "engine/engine.h"
#include "engine/render/renderables.h"
#include "tests/art/mesh_checks.h"

namespace art {
namespace {

TEST(Environments, EachBuildsItsSceneryAwayFromThePlayArea) {
  ASSERT_GE(kEnvironmentCount, 4);
  engine::Engine engine{{}};
  std::set<std::string> names;
  for (int i = 0; i < kEnvironmentCount; ++i) {
    const EnvironmentModel env = BuildEnvironment(engine, i);
    SCOPED_TRACE(env.root->name);
    names.insert(env.root->name);
    EXPECT_EQ(env.iconPath, "Environment/Icon/" + std::to_string(i));
    EXPECT_EQ(env.sky, Environment(i).sky);
    EXPECT_EQ(env.deskTint, Environment(i).deskTint);
    for (const char* part : {"Floor", "Scenery", "Glow"}) {
      engine::Transform* child = env.root->transform().Find(part);
      ASSERT_NE(child, nullptr) << part;
      const auto* renderer = child->gameObject().GetComponent<engine::MeshRenderer>();
      ASSERT_NE(renderer, nullptr);
      test::ExpectGoodMesh(*renderer->mesh, part);
    }
    EXPECT_TRUE(env.root->transform().Find("Glow")->gameObject().GetComponent<engine::MeshRenderer>()->material.unlit);
    // Nothing stands where the desk, the throwers and the near cameras are.
    const auto& scenery =
        *env.root->transform().Find("Scenery")->gameObject().GetComponent<engine::MeshRenderer>()->mesh;
    for (const auto& v : scenery.vertices) {
      // Only points inside these x and z limits have a height limit: at the origin, a vertex at y
      // = -3.45 passes as ground detail and one at -3 fails.
      const bool inPlay = std::fabs(v.position.x) < 12.0f && v.position.z > -12.0f && v.position.z < 35.0f;
      ASSERT_FALSE(inPlay && v.position.y > -3.4f)
          << "scenery at " << v.position.x << ", " << v.position.y << ", " << v.position.z;
    }
  }
  EXPECT_EQ(names.size(), static_cast<size_t>(kEnvironmentCount));
}

TEST(Environments, IconsAreRoundBadgesByPath) {
  engine::Resources resources;
  RegisterEnvironmentIcons(resources);
  std::vector<std::vector<uint8_t>> seen;
  for (int i = 0; i < kEnvironmentCount; ++i) {
    const engine::Picture* icon = resources.LoadPicture(EnvironmentIconPath(i));
    ASSERT_NE(icon, nullptr);
    ASSERT_EQ(icon->width, kEnvironmentIconPixels);
    ASSERT_EQ(icon->height, kEnvironmentIconPixels);
    const int n = kEnvironmentIconPixels;
    // Pixels are four bytes with alpha last, so byte 3 is the first pixel's alpha.
    EXPECT_EQ(icon->rgba[3], 0);                                                   // a corner: outside the badge
    EXPECT_EQ(icon->rgba[static_cast<size_t>((n / 2 * n + n / 2) * 4 + 3)], 255);  // the middle
    // Compares whole pixel buffers, so two icons fail only when every byte matches.
    EXPECT_EQ(std::find(seen.begin(), seen.end(), icon->rgba), seen.end());
    seen.push_back(icon->rgba);
  }
}

}  // namespace
}  // namespace art
