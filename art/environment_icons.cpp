// The environments' icons: a round badge with a white rim, the sky above, the ground below and the
// environment's telling shape in the middle.
#include <cmath>

#include "art/environments.h"
#include "art/picture_canvas.h"
#include "core/palette.h"

namespace art {
namespace {

namespace sh = shapes;

// Badge layout, canvas units (the icon is 1 across).
struct Badge {
  glm::vec2 centre{0.5f, 0.5f};
  float radius = 0.47f;
  float rim = 0.04f;
  // Canvas y grows downwards, so the sky lies above 0.66 and the ground from there to the bottom.
  float horizon = 0.66f;
};
constexpr Badge kBadge;

// Blends towards white: t = 0 keeps the colour and t = 1 gives white.
glm::vec4 Lighter(glm::vec4 c, float t) { return c + (palette::kWhite - c) * t; }

void Office(Canvas& c) {
  c.Fill(sh::RoundedRect({0.5f, 0.42f}, {0.24f, 0.18f}, 0.03f), palette::kWhite);
  // Sizes are half extents: the panes cover x 0.30 to 0.48 and 0.52 to 0.70, and the white left
  // between them reads as the window's bar.
  c.FillGradient(sh::RoundedRect({0.39f, 0.42f}, {0.09f, 0.14f}, 0.015f), palette::kSky, Lighter(palette::kSky, 0.5f),
                 0.28f, 0.56f);
  c.FillGradient(sh::RoundedRect({0.61f, 0.42f}, {0.09f, 0.14f}, 0.015f), palette::kSky, Lighter(palette::kSky, 0.5f),
                 0.28f, 0.56f);
  // A potted plant on the floor.
  c.Fill(sh::Ellipse({0.78f, 0.6f}, {0.05f, 0.1f}), palette::kLeaf);
  c.Fill(sh::Ellipse({0.72f, 0.62f}, {0.04f, 0.08f}), palette::kGreen);
  // The pot comes after the leaves, whose ends reach 0.70, to cover them below its top edge at
  // 0.66.
  c.Fill(sh::Polygon({{0.7f, 0.66f}, {0.84f, 0.66f}, {0.82f, 0.78f}, {0.72f, 0.78f}}), palette::kTomato);
}

void Garden(Canvas& c) {
  c.Fill(sh::Circle({0.76f, 0.24f}, 0.08f), palette::kLemon);
  c.Fill(sh::RoundedRect({0.45f, 0.6f}, {0.035f, 0.12f}, 0.01f), palette::kWood);
  c.Fill(sh::Circle({0.45f, 0.4f}, 0.17f), palette::kGreen);
  c.Fill(sh::Circle({0.55f, 0.34f}, 0.11f), Lighter(palette::kGreen, 0.2f));
  c.Fill(sh::Circle({0.3f, 0.7f}, 0.04f), palette::kPink);
  c.Fill(sh::Circle({0.64f, 0.73f}, 0.04f), palette::kWhite);
}

void Beach(Canvas& c) {
  c.Fill(sh::Circle({0.3f, 0.26f}, 0.08f), palette::kLemon);
  // The sea spans y 0.56 to 0.68, hiding the horizon line at 0.66. It runs the canvas's full width
  // and is trimmed by the badge's mask later.
  c.Fill(sh::RoundedRect({0.5f, 0.62f}, {0.5f, 0.06f}, 0.0f), palette::kTeal);
  // A palm: a bent trunk of strokes and a fan of leaves.
  const glm::vec2 trunk[] = {{0.6f, 0.8f}, {0.62f, 0.65f}, {0.66f, 0.5f}, {0.72f, 0.38f}};
  for (int i = 0; i < 3; ++i) c.Fill(sh::Segment(trunk[i], trunk[i + 1], 0.025f), palette::kWood);
  // The angles go from -2.6 to -0.4 radians, which point upwards here because y grows down. Adding
  // 0.35 to the sine makes the leaves droop, so the last one ends almost level.
  for (int i = 0; i < 5; ++i) {
    const float a = -2.6f + 0.55f * static_cast<float>(i);
    const glm::vec2 tip = trunk[3] + 0.17f * glm::vec2(std::cos(a), std::sin(a) + 0.35f);
    c.Fill(sh::Segment(trunk[3], tip, 0.03f), i % 2 ? palette::kGreen : palette::kLeaf);
  }
}

void Snow(Canvas& c) {
  c.Fill(sh::Polygon({{0.12f, 0.68f}, {0.42f, 0.26f}, {0.72f, 0.68f}}), {0.62f, 0.66f, 0.82f, 1.0f});
  c.Fill(sh::Polygon({{0.33f, 0.39f}, {0.42f, 0.26f}, {0.51f, 0.39f}, {0.45f, 0.36f}, {0.4f, 0.4f}}), palette::kWhite);
  // Each tier is 0.14 tall but starts 0.1 below the one before, so they overlap by 0.04, and each
  // is wider than the last.
  for (int i = 0; i < 3; ++i) {
    const float top = 0.36f + 0.1f * static_cast<float>(i), half = 0.07f + 0.03f * static_cast<float>(i);
    c.Fill(sh::Polygon({{0.7f - half, top + 0.14f}, {0.7f, top}, {0.7f + half, top + 0.14f}}),
           {0.16f, 0.5f, 0.36f, 1.0f});
  }
  c.Fill(sh::RoundedRect({0.7f, 0.73f}, {0.02f, 0.04f}, 0.0f), palette::kWood);
}

void NightCity(Canvas& c) {
  // Cutting an offset circle out of the disc leaves a crescent.
  c.Fill(sh::Subtract(sh::Circle({0.7f, 0.25f}, 0.09f), sh::Circle({0.75f, 0.22f}, 0.08f)), palette::kCream);
  const glm::vec4 block{0.30f, 0.32f, 0.58f, 1.0f};
  // Each tower is x centre, top edge, half width and half height. The first runs from y 0.5 to
  // 0.9, well past the horizon.
  const glm::vec4 towers[] = {{0.22f, 0.5f, 0.09f, 0.2f},
                              {0.4f, 0.42f, 0.08f, 0.28f},
                              {0.58f, 0.48f, 0.09f, 0.22f},
                              {0.75f, 0.54f, 0.08f, 0.16f}};
  for (const glm::vec4& t : towers) {
    c.Fill(sh::RoundedRect({t.x, t.y + t.w}, {t.z, t.w}, 0.01f), block);
    // The remainder test scatters lit windows without random numbers, so the icon comes out the
    // same each time. In the first tower's top row the remainders are 0.57, 0.21 and 0.85: two
    // lit, one dark.
    for (float y = t.y + 0.05f; y < t.y + t.w * 2.0f - 0.03f; y += 0.07f)
      for (float dx : {-0.04f, 0.0f, 0.04f})
        if (std::fmod(y * 37.0f + dx * 91.0f + t.x * 13.0f, 1.0f) < 0.6f)
          c.Fill(sh::RoundedRect({t.x + dx, y}, {0.012f, 0.018f}, 0.004f), palette::kLemon);
  }
}

using Painter = void (*)(Canvas&);
// The order must match the environment table, since one index picks both the colours and the
// painter. A missing entry would be a null pointer.
constexpr Painter kPainters[kEnvironmentCount] = {Office, Garden, Beach, Snow, NightCity};

}  // namespace

engine::Picture PaintEnvironmentIcon(int index) {
  // Environment() clamps for itself, but kPainters is indexed directly and needs this.
  index = index < 0 ? 0 : index >= kEnvironmentCount ? kEnvironmentCount - 1 : index;
  const EnvironmentInfo& info = Environment(index);
  const Badge& b = kBadge;
  Canvas canvas(kEnvironmentIconPixels, kEnvironmentIconPixels);
  const Distance inside = sh::Circle(b.centre, b.radius - b.rim);
  canvas.FillGradient(inside, info.sky, Lighter(info.sky, 0.35f), 0.0f, b.horizon);
  // The rectangle starts at the horizon and overshoots the canvas at the sides and bottom, so its
  // own edges stay out of sight.
  canvas.Fill(sh::RoundedRect({0.5f, b.horizon + 0.25f}, {0.6f, 0.25f}, 0.0f), info.ground);
  kPainters[index](canvas);
  // The mask must follow the painter, whose shapes may spill over the disc, and come before the
  // rim, which lies outside the disc from 0.43 to 0.47 and would be cut away.
  canvas.Mask(inside);
  canvas.Fill(sh::Ring(b.centre, b.radius - b.rim * 0.5f, b.rim * 0.5f), palette::kWhite);
  return canvas.ToPicture();
}

}  // namespace art
