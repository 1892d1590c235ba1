/*
 * Paints flag pictures from a table of patterns and colours. PaintFlag fills a rounded field point
 * by point, draws an emblem over it for the patterns that have one, then masks the result back to
 * the field. RegisterFlags ties a path to a painting callback for each table row, so a new row
 * needs no other change here.
 */
#include "art/flags.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "art/picture_canvas.h"
#include "core/palette.h"

namespace art {
namespace {

// The band and diagonal patterns are finished by the field's colour function; Disc, Cross and Star
// get a plain field and a shape on top.
enum class FlagPattern { VerticalBands, HorizontalBands, Disc, Cross, Star, Diagonal };

struct FlagLook {
  FlagPattern pattern;
  glm::vec4 a, b, c;  // bands in order; for an emblem: field, emblem, (unused or second field)
};

// Colour sets are all different; the first eight are three bands each.
const FlagLook kFlags[] = {
    {FlagPattern::VerticalBands, palette::kPlayerBlue, palette::kWhite, palette::kTomato},
    {FlagPattern::HorizontalBands, palette::kWhite, palette::kGreen, palette::kTomato},
    {FlagPattern::VerticalBands, palette::kGreen, palette::kWhite, palette::kOrange},
    {FlagPattern::HorizontalBands, palette::kInk, palette::kTomato, palette::kGold},
    {FlagPattern::VerticalBands, palette::kTeal, palette::kLemon, palette::kBerry},
    {FlagPattern::HorizontalBands, palette::kPurple, palette::kWhite, palette::kLime},
    {FlagPattern::VerticalBands, palette::kNavy, palette::kGold, palette::kNavy},
    {FlagPattern::HorizontalBands, palette::kSky, palette::kWhite, palette::kSky},
    {FlagPattern::Disc, palette::kWhite, palette::kTomato, palette::kWhite},
    {FlagPattern::Cross, palette::kTomato, palette::kWhite, palette::kTomato},
    {FlagPattern::Star, palette::kGreen, palette::kLemon, palette::kGreen},
    {FlagPattern::Diagonal, palette::kPlayerBlue, palette::kGold, palette::kTomato},
};
constexpr int kCount = static_cast<int>(std::size(kFlags));
constexpr float kCorner = 0.1f;  // corner radius, share of the height

// A 5-pointed star about `centre`, radius `r`, in canvas units.
std::vector<glm::vec2> StarPoints(glm::vec2 centre, float r) {
  std::vector<glm::vec2> points;
  // Ten points 36 degrees apart alternate between tips and notches. The first angle is a quarter
  // turn back, which is straight up because canvas y grows downwards.
  for (int i = 0; i < 10; ++i) {
    const float a = -1.5707963f + 3.14159265f * static_cast<float>(i) / 5.0f;
    const float k = i % 2 == 0 ? r : r * 0.42f;
    points.push_back(centre + glm::vec2(k * std::cos(a), k * std::sin(a)));
  }
  return points;
}

}  // namespace

int FlagCount() { return kCount; }

// Doesn't clamp, unlike PaintFlag, so an index past the end makes a path that isn't registered.
std::string FlagPath(int index) { return kFlagPrefix + std::to_string(index); }

engine::Picture PaintFlag(int index) {
  // Clamped, so -3 paints the first flag and 99 the last.
  const FlagLook& f = kFlags[std::clamp(index, 0, kCount - 1)];
  Canvas canvas(kFlagWidth, kFlagHeight);
  // Canvas units: the height is 1, the width `w`.
  const float w = static_cast<float>(kFlagWidth) / kFlagHeight;
  // The field fills the whole canvas apart from its rounded corners.
  const Distance field = shapes::RoundedRect({w * 0.5f, 0.5f}, {w * 0.5f, 0.5f}, kCorner);
  auto paint = [&](glm::vec2 p) -> glm::vec4 {
    switch (f.pattern) {
      case FlagPattern::VerticalBands:
        return p.x < w / 3 ? f.a : p.x < w * 2 / 3 ? f.b : f.c;
      case FlagPattern::HorizontalBands:
        return p.y < 1.0f / 3 ? f.a : p.y < 2.0f / 3 ? f.b : f.c;
      case FlagPattern::Diagonal: {
        // Signed height from the line joining the bottom left and top right corners. The centre
        // gives 0 and gets the middle band; the top left corner gives -1 and gets the first
        // colour. The band is 0.24 tall.
        const float d = p.y - (1.0f - p.x / w);
        return d < -0.12f ? f.a : d < 0.12f ? f.b : f.c;
      }
      default:
        return f.a;
    }
  };
  canvas.FillWith(field, paint);
  const glm::vec2 centre(w * 0.5f, 0.5f);
  switch (f.pattern) {
    case FlagPattern::Disc:
      canvas.Fill(shapes::Circle(centre, 0.26f), f.b);
      break;
    case FlagPattern::Cross:
      // The upright is centred at 0.39 of the width, left of the middle, while the crossbar is
      // centred in height, from 0.41 to 0.59.
      canvas.Fill(shapes::Polygon({{w * 0.33f, 0.0f}, {w * 0.45f, 0.0f}, {w * 0.45f, 1.0f}, {w * 0.33f, 1.0f}}), f.b);
      canvas.Fill(shapes::Polygon({{0.0f, 0.41f}, {w, 0.41f}, {w, 0.59f}, {0.0f, 0.59f}}), f.b);
      break;
    case FlagPattern::Star:
      canvas.Fill(shapes::Polygon(StarPoints(centre, 0.32f)), f.b);
      break;
    default:
      break;
  }
  // The emblems stop at the rounded corners too.
  canvas.Mask(field);
  return canvas.ToPicture();
}

void RegisterFlags(engine::Resources& resources) {
  // Capturing i by value gives each callback its own flag.
  for (int i = 0; i < kCount; ++i) resources.RegisterPicture(FlagPath(i), [i] { return PaintFlag(i); });
}

}  // namespace art
