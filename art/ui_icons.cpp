/*
 * Paints the interface icons in code and registers a painter for each under its picture name.
 * Shapes are laid out on a unit square with y growing downwards, then filled one over another, so
 * the order of the fills decides what covers what. The boosters share one painter that picks its
 * drawing by name and reuses a common dart shape.
 */
#include "art/ui_icons.h"

#include <string_view>

#include "art/picture_canvas.h"
#include "core/palette.h"

namespace art {

using namespace shapes;

engine::Picture PaintAdvertIcon() {
  // A white screen with a play triangle: "watch a video".
  Canvas c(kUiIconPixels, kUiIconPixels);
  const Distance screen = RoundedRect({0.5f, 0.5f}, {0.44f, 0.34f}, 0.1f);
  // The enlarged shape goes first, so only its outer 0.03 still shows as an outline once the white
  // is filled over it.
  c.Fill(Grown(screen, 0.03f), palette::kInk);
  c.Fill(screen, palette::kWhite);
  // The corners' mean x is (0.40 + 0.40 + 0.68) / 3 = 0.49, so the triangle looks centred.
  c.Fill(Polygon({{0.40f, 0.32f}, {0.40f, 0.68f}, {0.68f, 0.5f}}), palette::kBerry);
  return c.ToPicture();
}

engine::Picture PaintCoinIcon() {
  Canvas c(kUiIconPixels, kUiIconPixels);
  c.Fill(Circle({0.5f, 0.5f}, 0.47f), palette::kGoldDeep);
  // The face sits 0.03 above the edge's centre, leaving a rim of 0.01 at the top and 0.07 at the
  // bottom, which reads as thickness.
  c.Fill(Circle({0.5f, 0.47f}, 0.43f), palette::kGold);
  c.Fill(Ring({0.5f, 0.47f}, 0.30f, 0.035f), palette::kGoldDeep);
  c.Fill(Segment({0.5f, 0.33f}, {0.5f, 0.61f}, 0.05f), palette::kGoldDeep);
  return c.ToPicture();
}

engine::Picture PaintCupIcon() {
  Canvas c(kUiIconPixels, kUiIconPixels);
  const Distance bowl = Intersect(Circle({0.5f, 0.2f}, 0.34f), Below(0.18f));
  // The handles are filled before the bowl, which then hides their inner halves: at y 0.36 the
  // bowl's side is at x 0.2, right at the ring's centre.
  c.Fill(Ring({0.2f, 0.36f}, 0.11f, 0.035f), palette::kGoldDeep);
  c.Fill(Ring({0.8f, 0.36f}, 0.11f, 0.035f), palette::kGoldDeep);
  c.Fill(bowl, palette::kGold);
  c.Fill(RoundedRect({0.5f, 0.66f}, {0.06f, 0.12f}, 0.02f), palette::kGoldDeep);
  c.Fill(RoundedRect({0.5f, 0.84f}, {0.24f, 0.07f}, 0.03f), palette::kGoldDeep);
  return c.ToPicture();
}

namespace {

// A dart seen from the side, pointing up and to the right: its point at `tip`, `length` long.
void PaintDart(Canvas& c, glm::vec2 tip, float length, glm::vec4 flights) {
  // Unit length, so `length` is a true distance; the negative y points up the picture.
  const glm::vec2 dir = glm::vec2(0.7071f, -0.7071f);
  const glm::vec2 side{dir.y, -dir.x};
  const glm::vec2 tail = tip - dir * length;
  // The barrel stops short at both ends to leave room for the point and the flights, so `length`
  // must be well over 0.22.
  c.Fill(Segment(tip - dir * 0.12f, tail + dir * 0.1f, 0.035f), palette::kSteel);
  // The point's base lies 0.14 back, 0.02 past the barrel's start, so no gap shows between them.
  c.Fill(Polygon({tip, tip - dir * 0.14f + side * 0.04f, tip - dir * 0.14f - side * 0.04f}), palette::kCharcoal);
  c.Fill(Polygon({tail + dir * 0.2f, tail + side * 0.14f, tail}), flights);
  c.Fill(Polygon({tail + dir * 0.2f, tail - side * 0.14f, tail}), flights);
}

}  // namespace

// The string_view makes the comparisons go by text, not by address. `name` must not be null, and
// an unknown name gives a picture with nothing painted on it.
engine::Picture PaintBoosterIcon(const char* name) {
  const std::string_view which(name);
  Canvas c(kUiIconPixels, kUiIconPixels);
  if (which == kAddDartIcon) {
    PaintDart(c, {0.62f, 0.38f}, 0.62f, palette::kPlayerBlue);
    c.Fill(Circle({0.76f, 0.76f}, 0.2f), palette::kMintGreen);
    c.Fill(Segment({0.66f, 0.76f}, {0.86f, 0.76f}, 0.04f), palette::kWhite);
    c.Fill(Segment({0.76f, 0.66f}, {0.76f, 0.86f}, 0.04f), palette::kWhite);
  } else if (which == kSuperDartIcon) {
    // A flame behind a dart.
    c.Fill(Polygon({{0.10f, 0.92f}, {0.28f, 0.50f}, {0.40f, 0.66f}, {0.52f, 0.36f}, {0.58f, 0.74f}}), palette::kOrange);
    // A smaller flame inside the first, filled later so that the orange is left as its border.
    c.Fill(Polygon({{0.16f, 0.88f}, {0.30f, 0.62f}, {0.40f, 0.74f}, {0.50f, 0.56f}, {0.52f, 0.80f}}), palette::kLemon);
    PaintDart(c, {0.86f, 0.14f}, 0.66f, palette::kTomato);
  } else if (which == kTakeAwayIcon) {
    // A rival dart knocked over, with a swoosh.
    c.Fill(Ring({0.5f, 0.55f}, 0.36f, 0.05f), palette::kBerry);
    c.Fill(Polygon({{0.10f, 0.20f}, {0.30f, 0.12f}, {0.26f, 0.32f}}), palette::kBerry);
    PaintDart(c, {0.70f, 0.34f}, 0.5f, palette::kOpponentGreen);
  } else if (which == kOfflineProfitIcon) {
    // A clock face with a coin.
    c.Fill(Circle({0.42f, 0.44f}, 0.36f), palette::kSky);
    c.Fill(Circle({0.42f, 0.44f}, 0.30f), palette::kWhite);
    c.Fill(Segment({0.42f, 0.44f}, {0.42f, 0.24f}, 0.035f), palette::kInk);
    c.Fill(Segment({0.42f, 0.44f}, {0.56f, 0.50f}, 0.035f), palette::kInk);
    // The same raised-face trick as in PaintCoinIcon, covering the clock's lower right.
    c.Fill(Circle({0.72f, 0.74f}, 0.22f), palette::kGoldDeep);
    c.Fill(Circle({0.72f, 0.72f}, 0.19f), palette::kGold);
  } else if (which == kShockWaveIcon) {
    // Rings spreading from a landing point.
    for (const float r : {0.40f, 0.27f, 0.14f}) c.Fill(Ring({0.5f, 0.62f}, r, 0.04f), palette::kCyan);
    c.Fill(Circle({0.5f, 0.62f}, 0.06f), palette::kPlayerBlue);
  }
  return c.ToPicture();
}

// The booster painter takes an argument, so a lambda wraps it. It copies the pointer, not the
// text, so the name's characters must outlive the registration.
void RegisterUiIcons(engine::Resources& resources) {
  resources.RegisterPicture(kAdvertIcon, PaintAdvertIcon);
  resources.RegisterPicture(kCoinIcon, PaintCoinIcon);
  resources.RegisterPicture(kCupIcon, PaintCupIcon);
  for (const char* name : {kAddDartIcon, kSuperDartIcon, kTakeAwayIcon, kOfflineProfitIcon, kShockWaveIcon})
    resources.RegisterPicture(name, [name] { return PaintBoosterIcon(name); });
}

}  // namespace art
