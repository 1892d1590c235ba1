/*
 * Paints each skin's pendant on a rounded card and registers one painting callback per icon path.
 * PaintSkinIcon lays down the card, then a soft shadow, then calls DrawPendant, which picks the
 * drawing by the look's shape. Fills blend over what is already there, so the order of calls
 * decides what hides what. The layout constants in kCard are shared by the card and the pendants,
 * which keeps them lined up.
 */
#include "art/skin_icons.h"

#include "core/skin_catalogue.h"

#include <cmath>
#include <vector>

#include "art/pendants.h"
#include "art/picture_canvas.h"
#include "core/palette.h"

namespace art {
namespace {

namespace sh = shapes;

// Card and drawing layout, canvas units (the icon is 1 across).
struct Card {
  float inset = 0.04f;  // card edge from the picture's edge
  float corner = 0.18f;
  float shapeScale = 0.3f;  // outline units to canvas units
  glm::vec2 centre{0.5f, 0.48f};
  float outline = 0.018f;    // the dark edge round a shape
  float shadowDrop = 0.33f;  // the soft shadow's centre below the middle
};
constexpr Card kCard;

// Mixes all four channels towards white: t = 0 gives c, t = 1 gives white. Darker scales only the
// colour and keeps alpha.
glm::vec4 Lighter(glm::vec4 c, float t) { return c + (palette::kWhite - c) * t; }
glm::vec4 Darker(glm::vec4 c, float f) { return {glm::vec3(c) * f, c.a}; }

// A shape with a dark outline, a top-lit gradient and a spark.
void Drawn(Canvas& c, const Distance& shape, glm::vec4 color, float top, float bottom) {
  // The grown shape must go first: the gradient then covers its middle and leaves only the rim.
  // `top` and `bottom` are the canvas heights where the gradient starts and ends.
  c.Fill(sh::Grown(shape, kCard.outline), Darker(color, 0.62f));
  c.FillGradient(shape, Lighter(color, 0.25f), Darker(color, 0.92f), top, bottom);
}

void Spark(Canvas& c, glm::vec2 at, float size) {
  c.Fill(sh::Ellipse(at, {size, size * 0.6f}), {1.0f, 1.0f, 1.0f, 0.75f});
}

std::vector<glm::vec2> Placed(const std::vector<glm::vec2>& outline, float scale, glm::vec2 offset = {}) {
  std::vector<glm::vec2> points;
  // Outlines have y up and the canvas has y down, hence the minus. At scale 1 the point (0, 1)
  // lands at (0.5, 0.18).
  for (glm::vec2 p : outline) points.push_back(kCard.centre + offset + glm::vec2(p.x, -p.y) * kCard.shapeScale * scale);
  return points;
}

void DrawPendant(Canvas& c, const PendantLook& p) {
  // Points below are m plus a multiple of k, with y already down; only outlines that go through
  // Placed are flipped. Sizes without k are plain canvas units.
  const glm::vec2 m = kCard.centre;
  const float k = kCard.shapeScale;
  switch (p.shape) {
    case PendantShape::Heart:
    case PendantShape::Star:
    case PendantShape::Crown:
    case PendantShape::Drop:
    case PendantShape::Moon: {
      const Distance shape = sh::Polygon(Placed(PendantOutline(p.shape), 1.0f));
      Drawn(c, shape, p.main, m.y - k, m.y + k);
      if (p.shape == PendantShape::Star)
        c.Fill(sh::Polygon(Placed(PendantOutline(p.shape), 0.45f)), Lighter(p.main, 0.45f));
      // The darker circle is 0.01 larger, so it shows as a rim round each jewel.
      if (p.shape == PendantShape::Crown)
        for (float x : {-0.55f, 0.0f, 0.55f}) {
          c.Fill(sh::Circle(m + glm::vec2(x * k, 0.25f * k), 0.045f), Darker(p.accent, 0.7f));
          c.Fill(sh::Circle(m + glm::vec2(x * k, 0.25f * k), 0.035f), p.accent);
        }
      if (p.shape == PendantShape::Moon)
        c.Fill(sh::Circle(m + glm::vec2(-0.45f * k, -0.05f * k), 0.03f), palette::kInk);
      Spark(c, m + glm::vec2(-0.4f * k, -0.45f * k), 0.05f);
      break;
    }
    case PendantShape::Clover: {
      // The stem comes first so that the leaves cover its upper end.
      c.Fill(sh::Segment(m, m + glm::vec2(0.25f * k, 1.15f * k), 0.035f), p.accent);
      Drawn(c, sh::Polygon(Placed(PendantOutline(p.shape), 1.0f)), p.main, m.y - k, m.y + k);
      Spark(c, m + glm::vec2(-0.45f * k, -0.5f * k), 0.045f);
      break;
    }
    case PendantShape::Gem: {
      const float w = 0.95f * k, t = 0.55f * k;
      const glm::vec2 left = m + glm::vec2(-w, -0.1f * k), right = m + glm::vec2(w, -0.1f * k);
      const glm::vec2 tl = m + glm::vec2(-t, -0.55f * k), tr = m + glm::vec2(t, -0.55f * k),
                      point = m + glm::vec2(0, k);
      // The corners must follow the edge in order, left over the top to the right and down to the
      // point, or the polygon would cross itself.
      const Distance gem = sh::Polygon({left, tl, tr, right, point});
      c.Fill(sh::Grown(gem, kCard.outline), Darker(p.main, 0.6f));
      c.Fill(gem, p.main);
      c.Fill(sh::Polygon({left, tl, tr, right}), p.accent);
      c.Fill(sh::Polygon({m + glm::vec2(-0.3f * k, -0.1f * k), m + glm::vec2(0.3f * k, -0.1f * k), point}),
             Lighter(p.main, 0.3f));
      Spark(c, m + glm::vec2(-0.35f * k, -0.35f * k), 0.045f);
      break;
    }
    case PendantShape::Planet: {
      const glm::vec2 radii(1.25f * k, 0.38f * k);
      const Distance ring = sh::Subtract(sh::Ellipse(m, radii), sh::Ellipse(m, radii * glm::vec2(0.78f, 0.62f)));
      c.Fill(ring, Darker(p.accent, 0.8f));
      Drawn(c, sh::Circle(m, 0.72f * k), p.main, m.y - 0.72f * k, m.y + 0.72f * k);
      // The whole ring went down before the planet, which hid its middle. Painting the lower half
      // again puts that part in front, so the ring seems to pass round the planet.
      c.Fill(sh::Intersect(ring, sh::Below(m.y)), p.accent);
      Spark(c, m + glm::vec2(-0.3f * k, -0.38f * k), 0.05f);
      break;
    }
    case PendantShape::Dice: {
      const Distance die = sh::RoundedRect(m, glm::vec2(0.8f * k), 0.2f * k);
      c.Fill(sh::Grown(die, kCard.outline), palette::kSteel);
      c.FillGradient(die, palette::kWhite, {0.88f, 0.9f, 0.96f, 1.0f}, m.y - 0.8f * k, m.y + 0.8f * k);
      for (glm::vec2 pip : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(0, 0), glm::vec2(-1, 1), glm::vec2(1, 1)})
        c.Fill(sh::Circle(m + pip * 0.42f * k, 0.13f * k), p.accent);
      break;
    }
    case PendantShape::Mushroom: {
      c.Fill(sh::Grown(sh::RoundedRect(m + glm::vec2(0, 0.5f * k), {0.32f * k, 0.5f * k}, 0.12f * k), kCard.outline),
             Darker(p.accent, 0.7f));
      c.Fill(sh::RoundedRect(m + glm::vec2(0, 0.5f * k), {0.32f * k, 0.5f * k}, 0.12f * k), p.accent);
      // Only the ellipse's upper half is kept. Its flat edge is 0.1 k below m, so the cap overlaps
      // the stem's top.
      const Distance cap =
          sh::Subtract(sh::Ellipse(m + glm::vec2(0, 0.1f * k), {1.05f * k, 0.95f * k}), sh::Below(m.y + 0.1f * k));
      Drawn(c, cap, p.main, m.y - k, m.y + 0.1f * k);
      // x and y are the spot's place and z its radius, all in units of k.
      for (glm::vec3 s :
           {glm::vec3(-0.45f, -0.25f, 0.17f), glm::vec3(0.35f, -0.45f, 0.14f), glm::vec3(0.55f, -0.05f, 0.11f)})
        c.Fill(sh::Circle(m + glm::vec2(s.x, s.y) * k, s.z * k), palette::kWhite);
      break;
    }
    case PendantShape::Donut: {
      const Distance dough = sh::Subtract(sh::Circle(m, k), sh::Circle(m, 0.32f * k));
      c.Fill(sh::Grown(dough, kCard.outline), Darker(p.accent, 0.65f));
      c.Fill(dough, p.accent);
      std::vector<glm::vec2> wave;
      for (int i = 0; i < 48; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 48.0f;
        // Seven waves between 0.76 k and 0.88 k, inside the dough's edge at k. With its hole at
        // 0.42 k against the dough's 0.32 k, the icing leaves dough showing on both sides.
        const float r = (0.82f + 0.06f * std::sin(a * 7.0f)) * k;
        wave.push_back(m + r * glm::vec2(std::cos(a), std::sin(a)));
      }
      c.FillGradient(sh::Subtract(sh::Polygon(wave), sh::Circle(m, 0.42f * k)), Lighter(p.main, 0.2f), p.main, m.y - k,
                     m.y + k);
      const glm::vec4 sprinkles[] = {palette::kLemon, palette::kCyan, palette::kWhite, palette::kLime};
      for (int i = 0; i < 9; ++i) {
        const float a = 6.2831853f * (static_cast<float>(i) + 0.3f) / 9.0f;
        const glm::vec2 at = m + 0.62f * k * glm::vec2(std::cos(a), std::sin(a));
        // Sprinkles sit 40 degrees apart and the angle is tripled, so each is turned 120 degrees
        // from the one before.
        const glm::vec2 d = 0.06f * glm::vec2(std::cos(a * 3.0f), std::sin(a * 3.0f));
        c.Fill(sh::Segment(at - d * 0.5f, at + d * 0.5f, 0.012f), sprinkles[i % 4]);
      }
      break;
    }
    case PendantShape::IceCream: {
      const Distance cone = sh::Polygon(
          {m + glm::vec2(-0.55f * k, 0.1f * k), m + glm::vec2(0.55f * k, 0.1f * k), m + glm::vec2(0.0f, 1.2f * k)});
      Drawn(c, cone, p.accent, m.y, m.y + 1.2f * k);
      // The stripes run past the cone's sides, so each is cut to the cone's shape.
      for (float t : {-0.3f, 0.0f, 0.3f})
        c.Fill(sh::Intersect(sh::Segment(m + glm::vec2(t * k - 0.4f * k, 0.1f * k),
                                         m + glm::vec2(t * k + 0.4f * k, 1.0f * k), 0.008f),
                             cone),
               Darker(p.accent, 0.75f));
      // Drawn after the cone, the scoop reaches down to 0.46 k and hides the cone's flat top at
      // 0.1 k.
      Drawn(c, sh::Circle(m + glm::vec2(0, -0.2f * k), 0.66f * k), p.main, m.y - 0.9f * k, m.y + 0.4f * k);
      c.Fill(sh::Circle(m + glm::vec2(0.08f * k, -0.9f * k), 0.18f * k), palette::kTomato);
      Spark(c, m + glm::vec2(-0.3f * k, -0.45f * k), 0.045f);
      break;
    }
  }
}

}  // namespace

// The path comes from the catalogue's id for this index, not from the index itself.
std::string SkinIconPath(int index) { return SkinCatalogue::IconPath(SkinCatalogue::Id(index)); }

engine::Picture PaintSkinIcon(int index) {
  const PendantLook& p = Pendant(index);
  Canvas c(kSkinIconPixels, kSkinIconPixels);
  const Card& card = kCard;
  const Distance back = sh::RoundedRect({0.5f, 0.5f}, glm::vec2(0.5f - card.inset), card.corner);
  // The rim ends 0.028 from the picture's edge, so it isn't cut off.
  c.Fill(sh::Grown(back, 0.012f), Darker(p.backdrop, 0.85f));
  c.FillGradient(back, Lighter(p.backdrop, 0.55f), p.backdrop, card.inset, 1.0f - card.inset);
  // The shadow's centre is at y = 0.83. It is painted before the pendant, so longer shapes such as
  // the ice cream cover part of it.
  c.Fill(sh::Ellipse({0.5f, 0.5f + card.shadowDrop}, {0.24f, 0.05f}), {0.0f, 0.0f, 0.0f, 0.12f});
  DrawPendant(c, p);
  return c.ToPicture();
}

void RegisterSkinIcons(engine::Resources& resources) {
  // The callback captures i by value, since a reference to the loop variable would dangle if it
  // ran after the loop.
  for (int i = 0; i < kPendantCount; ++i)
    resources.RegisterPicture(SkinIconPath(i), [i] { return PaintSkinIcon(i); });
}

}  // namespace art
