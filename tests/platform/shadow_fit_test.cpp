// Fitting the sun's shadow volume to what casts shadows and what the camera sees.
#include "platform/shadow_fit.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace platform {
namespace {

// Checks ShadowFit by sending world points through the light matrix it returns and seeing whether
// they land in the clip volume. Each test adds casters or receivers, limits the fit to the
// camera's view, and then asks for the result, which is false when there is nothing to draw. At
// places the boxes in the world.
glm::mat4 At(glm::vec3 position, glm::vec3 scale = glm::vec3(1.0f)) {
  return glm::scale(glm::translate(glm::mat4(1.0f), position), scale);
}

// A camera 8 units back and 6 up, looking at the origin, out to 20 units.
glm::mat4 CameraViewProjection() {
  return glm::perspective(glm::radians(60.0f), 9.0f / 16.0f, 0.1f, 20.0f) *
         glm::lookAt(glm::vec3(0, 6, -8), glm::vec3(0), glm::vec3(0, 1, 0));
}

// After the division by w, the volume runs from -1 to 1 on each axis. With depthOnly a point may
// lie beside the map but not in front of or behind it, which suits a floor wider than the map.
bool InsideClip(const glm::mat4& m, glm::vec3 p, bool depthOnly = false) {
  const glm::vec4 c = m * glm::vec4(p, 1.0f);
  const glm::vec3 n = glm::vec3(c) / c.w;
  const bool depth = n.z >= -1.0f && n.z <= 1.0f;
  return depthOnly ? depth : depth && n.x >= -1.0f && n.x <= 1.0f && n.y >= -1.0f && n.y <= 1.0f;
}

TEST(ShadowFit, HoldsEveryVisibleCasterAndTheGroundBehindIt) {
  // A slanted, a vertical and a nearly level sun. The vertical one is parallel to the usual up
  // vector, where a careless view matrix breaks down.
  for (const glm::vec3 sun : {glm::vec3(0.45f, -1.0f, 0.35f), glm::vec3(0.0f, -1.0f, 0.0f), glm::vec3(-1.0f, -0.2f, 0.0f)}) {
    ShadowFit fit(sun);
    const glm::mat4 box = At({1.0f, 0.5f, 0.5f}), floor = At({0, -0.05f, 0}, {30.0f, 0.1f, 30.0f});
    fit.AddCaster(glm::vec3(-0.5f), glm::vec3(0.5f), box);
    fit.AddReceiver(glm::vec3(-0.5f), glm::vec3(0.5f), floor);
    fit.LimitTo(CameraViewProjection());
    glm::mat4 light;
    ASSERT_TRUE(fit.Result(light));
    for (int i = 0; i < 8; ++i) {
      // The bits of i choose the corner: 5 gives (0.5, -0.5, 0.5).
      const glm::vec3 corner(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f);
      EXPECT_TRUE(InsideClip(light, glm::vec3(box * glm::vec4(corner, 1.0f)))) << "caster corner " << i;
      EXPECT_TRUE(InsideClip(light, glm::vec3(floor * glm::vec4(corner, 1.0f)), true)) << "floor corner " << i;
    }
    // The map covers about the caster, not the whole floor.
    EXPECT_FALSE(InsideClip(light, {1.0f, 0.0f, 4.0f}));
  }
}

TEST(ShadowFit, NothingToDrawWithoutAVisibleCaster) {
  glm::mat4 light;
  ShadowFit none({0, -1, 0});
  none.AddReceiver(glm::vec3(-1), glm::vec3(1), glm::mat4(1.0f));
  none.LimitTo(CameraViewProjection());
  EXPECT_FALSE(none.Result(light));

  ShadowFit faraway({0, -1, 0});
  // 500 units to the side is far outside a view that ends at 20.
  faraway.AddCaster(glm::vec3(-0.5f), glm::vec3(0.5f), At({500.0f, 0.0f, 0.0f}));
  faraway.LimitTo(CameraViewProjection());
  EXPECT_FALSE(faraway.Result(light));
}

}  // namespace
}  // namespace platform
