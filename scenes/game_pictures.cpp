/*
 * Paints the environment icons and the flags from small functions of position and hands the
 * finished pixels to Resources. Paint asks a Shader for the colour of each pixel; EnvironmentIcon
 * and Flag do that work, each driven by one row of a tuning table. RegisterGamePictures runs
 * through both tables, and the number at the end of a path is the index of the row it was painted
 * from.
 */
#include "scenes/game_pictures.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <glm/vec4.hpp>

#include <glm/common.hpp>

#include "engine/resources.h"
#include "scenes/tuning/arena_tuning.h"
#include "scenes/tuning/palette.h"
#include "scenes/tuning/thrower_tuning.h"

namespace scenes {
namespace {

namespace arena = tuning::arena;
namespace palette = tuning::palette;

// Pixel (x, y) from the top-left; u, v in 0..1.
using Shader = std::function<glm::vec4(float u, float v)>;

engine::Picture Paint(int width, int height, const Shader& shader) {
  engine::Picture picture;
  picture.width = width;
  picture.height = height;
  picture.rgba.resize(static_cast<size_t>(width * height * 4));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Samples the middle of each pixel: a picture 4 wide gets u = 0.125, 0.375, 0.625 and 0.875.
      // Clamping keeps the byte conversion below in range.
      const glm::vec4 c = glm::clamp(shader((x + 0.5f) / width, (y + 0.5f) / height), 0.0f, 1.0f);
      const size_t i = static_cast<size_t>((y * width + x) * 4);
      // Adding 0.5 rounds to the nearest step: 0.5 becomes 128, and 1.0 gives 255.5, which is cut
      // to 255.
      for (int k = 0; k < 4; ++k) picture.rgba[i + static_cast<size_t>(k)] = static_cast<uint8_t>(c[k] * 255.0f + 0.5f);
    }
  }
  return picture;
}

float Distance(float u, float v, float cu, float cv) { return std::hypot(u - cu, v - cv); }

// A round badge: sky above, ground below, and the environment's decor in the middle.
glm::vec4 EnvironmentIcon(const arena::EnvironmentSpec& e, float u, float v) {
  const float r = Distance(u, v, 0.5f, 0.5f);
  if (r > 0.5f) return palette::kClear;
  if (r > 0.44f) return palette::kWhite;
  const float horizon = 0.66f;
  glm::vec4 c = v < horizon ? e.backdrop : e.ground;
  // Later tests paint over earlier ones, so the crown covers the top of the trunk. A decor without
  // a case leaves plain sky and ground.
  switch (e.decor) {
    case arena::Decor::Trees:
    case arena::Decor::Palms:
      if (std::fabs(u - 0.5f) < 0.04f && v > 0.4f && v < horizon + 0.02f) c = e.decorA;
      if (Distance(u, v, 0.5f, 0.36f) < (e.decor == arena::Decor::Trees ? 0.16f : 0.12f)) c = e.decorB;
      break;
    case arena::Decor::Pines:
      // A triangle: its half-width grows from 0 at v = 0.2 to about 0.21 at the horizon.
      if (v > 0.2f && v < horizon && std::fabs(u - 0.5f) < (v - 0.2f) * 0.45f) c = e.decorB;
      break;
    case arena::Decor::Lanterns:
      if (std::fabs(u - 0.5f) < 0.03f && v > 0.35f && v < horizon + 0.02f) c = e.decorA;
      if (Distance(u, v, 0.5f, 0.3f) < 0.09f) c = e.decorB;
      if (Distance(u, v, 0.25f, 0.2f) < 0.03f || Distance(u, v, 0.75f, 0.25f) < 0.025f) c = palette::kWhite;
      break;
  }
  return c;
}

using tuning::throwers::FlagSpec;
using tuning::throwers::kFlags;

glm::vec4 Flag(const FlagSpec& f, float u, float v) {
  switch (f.pattern) {
    case 0: return u < 1.0f / 3.0f ? f.a : u < 2.0f / 3.0f ? f.b : f.c;
    case 1: return v < 1.0f / 3.0f ? f.a : v < 2.0f / 3.0f ? f.b : f.c;
    case 2: return std::fabs(u - 0.38f) < 0.09f || std::fabs(v - 0.5f) < 0.12f ? f.b : f.a;
    // Flags are 3 wide to 2 high, so u is stretched by 1.5 to keep the disc round; the centre
    // moves to 0.75 with it.
    case 3: return Distance(u * 1.5f, v, 0.75f, 0.5f) < 0.28f ? f.b : f.a;
    // Splits along a falling diagonal: a above it, b in a band reaching 0.2 below it, and c under
    // that.
    default: return v < u * 0.67f ? f.a : std::fabs(v - u * 0.67f - 0.1f) < 0.1f ? f.b : f.c;
  }
}

}  // namespace

std::string EnvironmentIconPath(int index) { return arena::kEnvironmentIconPrefix + std::to_string(index); }

const std::vector<std::string>& FlagPaths() {
  static const std::vector<std::string> paths = [] {
    std::vector<std::string> p;
    for (size_t i = 0; i < std::size(kFlags); ++i) p.push_back(tuning::throwers::kFlagPrefix + std::to_string(i));
    return p;
  }();
  return paths;
}

void RegisterGamePictures(engine::Resources& resources) {
  const int icon = arena::kIconPixels;
  for (int i = 0; i < arena::kEnvironmentCount; ++i) {
    const auto& e = arena::kEnvironments[i];
    resources.RegisterPicture(EnvironmentIconPath(i),
                              Paint(icon, icon, [&e](float u, float v) { return EnvironmentIcon(e, u, v); }));
  }
  const int w = tuning::throwers::kFlagPixels, h = w * 2 / 3;
  for (size_t i = 0; i < std::size(kFlags); ++i) {
    const FlagSpec& f = kFlags[i];
    resources.RegisterPicture(FlagPaths()[i], Paint(w, h, [&f](float u, float v) { return Flag(f, u, v); }));
  }
}

}  // namespace scenes
