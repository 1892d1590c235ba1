/*
 * Turns particles, trails, lines, sprites and text into one list of coloured quads, started afresh
 * by each Build. Build collects the visible components, sorts them into drawing order and passes
 * each to its Add method, which appends vertices through AddQuad. The view, glyph and picture
 * pointers are set at the start of Build, and the Add methods rely on them. Trails and lines share
 * a path: both fill ribbon_, which AddRibbon turns into camera-facing strips.
 */
#include "platform/effects_batch.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/geometric.hpp>

#include "engine/effects/line_renderer.h"
#include "engine/effects/particle_effect.h"
#include "engine/effects/sprite_renderer.h"
#include "engine/effects/text_mesh.h"
#include "engine/effects/trail_renderer.h"
#include "engine/engine.h"

namespace platform {
namespace {

// Particles fade out over the last part of their life and shrink a little.
constexpr float kFadeFrom = 0.6f;
constexpr float kEndSize = 0.6f;

// Eases from 0 at a to 1 at b, which must differ. For the particle fade, life 0.8 between 0.6 and
// 1 gives t = 0.5 and a result of 0.5.
float Smoothstep(float a, float b, float x) {
  const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

bool Shows(const engine::Component& c) {
  return c.enabled && c.gameObject().ActiveInHierarchy() && !c.gameObject().IsDestroying();
}

}  // namespace

EffectsBatch::EffectsBatch() {
  // Room for common sizes up front; the later clear() calls keep the capacity, so rebuilding
  // seldom allocates.
  items_.reserve(64);
  ribbon_.reserve(128);
  vertices_.reserve(4 * 1024);
}

int EffectsBatch::LayerRank(const std::string& layer) const {
  for (size_t i = 0; i < sortingLayers.size(); ++i)
    if (sortingLayers[i] == layer) return static_cast<int>(i);
  // A name not in the list ranks behind all listed layers: with two layers it gets 2.
  return static_cast<int>(sortingLayers.size());
}

void EffectsBatch::Build(engine::Engine& engine, const SceneView& view, GlyphAtlas& glyphs, PictureSource& pictures) {
  view_ = &view;
  glyphs_ = &glyphs;
  pictures_ = &pictures;
  items_.clear();
  vertices_.clear();
  int sequence = 0;
  for (const engine::Component* c : engine.OrderedComponents()) {
    // Layer and order stay 0 for particles, trails and lines, so they sort along with the first
    // sorting layer.
    Item item{c, Type::Particles, 0, 0, 0.0f, sequence};
    if (const auto* p = dynamic_cast<const engine::ParticleEffect*>(c)) {
      if (p->AliveCount() == 0) continue;
    } else if (dynamic_cast<const engine::TrailRenderer*>(c)) {
      item.type = Type::Trail;
    } else if (dynamic_cast<const engine::LineRenderer*>(c)) {
      item.type = Type::Line;
    } else if (const auto* s = dynamic_cast<const engine::SpriteRenderer*>(c)) {
      item = {c, Type::Sprite, LayerRank(s->sortingLayer), s->sortingOrder, 0.0f, sequence};
    } else if (const auto* t = dynamic_cast<const engine::TextMesh*>(c)) {
      if (t->text.empty()) continue;
      item = {c, Type::Text, LayerRank(t->sortingLayer), t->sortingOrder, 0.0f, sequence};
    } else {
      continue;
    }
    if (!Shows(*c)) continue;
    // Depth is measured along the view direction, not as straight distance from the camera.
    item.depth = glm::dot(c->transform().Position() - view.position, view.forward);
    items_.push_back(item);
    ++sequence;
  }
  // Layer and order outrank depth; within them, farther items come first so nearer ones blend over
  // them. std::sort is not stable, so the sequence number settles ties and keeps equal items from
  // changing places between builds.
  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.sequence < b.sequence;
  });
  for (const Item& item : items_) {
    // The static casts are valid because each type was set from a successful dynamic_cast above.
    switch (item.type) {
      case Type::Particles: AddParticles(static_cast<const engine::ParticleEffect&>(*item.component)); break;
      case Type::Trail: AddTrail(static_cast<const engine::TrailRenderer&>(*item.component)); break;
      case Type::Line: AddLine(static_cast<const engine::LineRenderer&>(*item.component)); break;
      case Type::Sprite: AddSprite(static_cast<const engine::SpriteRenderer&>(*item.component)); break;
      case Type::Text: AddText(static_cast<const engine::TextMesh&>(*item.component)); break;
    }
  }
}

// Corners run top left, top right, bottom right, bottom left, with one colour each. uv holds the
// top left in xy and the bottom right in zw; a caller using another corner order would twist or
// flip the picture.
void EffectsBatch::AddQuad(const glm::vec3 (&corners)[4], glm::vec4 uv, EffectKind kind, const uint32_t (&colors)[4]) {
  const glm::vec2 uvs[4] = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}, {uv.x, uv.w}};
  for (int i = 0; i < 4; ++i) vertices_.push_back({corners[i], uvs[i], static_cast<float>(kind), colors[i]});
}

void EffectsBatch::AddParticles(const engine::ParticleEffect& effect) {
  const glm::vec3 right = view_->right, up = view_->up;
  for (const engine::Particle& p : effect.Particles()) {
    if (!p.alive) continue;
    // A lifetime of zero counts as fully aged, which makes alpha 0 and skips the particle instead
    // of dividing by zero.
    const float life = p.lifetime > 0.0f ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
    // A particle of size 2 has a half size of 1 at birth, 0.8 at mid-life and 0.6 at the end.
    const float half = 0.5f * p.size * (1.0f - (1.0f - kEndSize) * life);
    glm::vec4 color = effect.color;
    color.a *= 1.0f - Smoothstep(kFadeFrom, 1.0f, life);
    if (half <= 0.0f || color.a <= 0.0f) continue;
    const glm::vec3 r = right * half, u = up * half;
    AddQuad({p.position - r + u, p.position + r + u, p.position + r - u, p.position - r - u}, {0, 0, 1, 1},
            EffectKind::Dot, PackColor(color));
  }
}

// Points from the oldest (end width and colour) to the object now (start ones), by age.
void EffectsBatch::AddTrail(const engine::TrailRenderer& trail) {
  ribbon_.clear();
  // The lower bound keeps a trail time of zero from causing a division by zero.
  const float span = std::max(trail.time, 1e-4f);
  const auto at = [&](float age) {
    // With time 2 and widths from 1 to 0, a point aged 0.5 gets f = 0.25 and width 0.75.
    const float f = std::clamp(age / span, 0.0f, 1.0f);
    return std::pair(trail.startWidth + (trail.endWidth - trail.startWidth) * f,
                     trail.startColor + (trail.endColor - trail.startColor) * f);
  };
  for (size_t i = 0; i < trail.PointCount(); ++i) {
    const auto [w, c] = at(trail.Age(i));
    ribbon_.push_back({trail.Point(i).position, w, c});
  }
  const glm::vec3 here = trail.transform().Position();
  // The object's present place closes the gap to the newest point, unless both coincide, which
  // would add a segment without length.
  if (!ribbon_.empty() && glm::distance(ribbon_.back().position, here) > 1e-5f) {
    const auto [w, c] = at(0.0f);
    ribbon_.push_back({here, w, c});
  }
  AddRibbon();
}

void EffectsBatch::AddLine(const engine::LineRenderer& line) {
  ribbon_.clear();
  // Only the positions go through the matrix; the line's width is used as it is, whatever the
  // object's scale.
  const glm::mat4 model = line.worldSpace ? glm::mat4(1.0f) : line.transform().LocalToWorld();
  for (const glm::vec3& p : line.Positions())
    ribbon_.push_back({glm::vec3(model * glm::vec4(p, 1.0f)), line.width, line.color});
  AddRibbon();
}

// A strip turned about its own line towards the camera; each point's side follows the average direction of
// its two segments, so joints stay closed.
void EffectsBatch::AddRibbon() {
  const size_t n = ribbon_.size();
  // Each quad joins two neighbouring points, so five points make four quads and a single point
  // makes none.
  if (n < 2) return;
  glm::vec3 previousSide{0.0f};
  for (size_t i = 0; i < n; ++i) {
    // At both ends the missing neighbour is replaced by the point itself, so the direction comes
    // from the one segment there.
    const glm::vec3 a = ribbon_[i == 0 ? 0 : i - 1].position, b = ribbon_[i + 1 < n ? i + 1 : n - 1].position;
    const glm::vec3 along = b - a;
    glm::vec3 side = glm::cross(along, view_->position - ribbon_[i].position);
    const float length = glm::length(side);
    // The cross product vanishes when the line runs straight at the camera or the points coincide;
    // reusing the last side avoids a division by zero.
    side = length > 1e-8f ? side / length : previousSide;
    const glm::vec3 offset = side * (ribbon_[i].width * 0.5f);
    if (i > 0) {
      const RibbonPoint& p = ribbon_[i - 1];
      const RibbonPoint& q = ribbon_[i];
      const glm::vec3 po = previousSide * (p.width * 0.5f);
      const uint32_t cp = PackColor(p.color), cq = PackColor(q.color);
      // A segment is dropped only if both ends are transparent; with one visible end the colour
      // fades across it.
      if (p.color.a > 0.0f || q.color.a > 0.0f)
        AddQuad({p.position + po, q.position + offset, q.position - offset, p.position - po}, {0, 0, 1, 1},
                EffectKind::Flat, {cp, cq, cq, cp});
    }
    // Updated for skipped segments too, since the next quad must start from this point's side.
    previousSide = side;
  }
}

void EffectsBatch::AddSprite(const engine::SpriteRenderer& sprite) {
  if (sprite.color.a <= 0.0f) return;
  glm::vec4 uv(0, 0, 1, 1);
  glm::ivec2 size(0);
  // If there is no picture name or the lookup fails, the sprite is drawn as a plain quad in its
  // colour.
  const EffectKind kind =
      !sprite.picture.empty() && pictures_->FindPicture(sprite.picture, uv, size) ? EffectKind::Picture : EffectKind::Flat;
  const glm::vec2 h = sprite.size * 0.5f;
  const engine::Transform& t = sprite.transform();
  glm::vec3 corners[4];
  // Facing the camera drops the object's rotation but keeps its scale; otherwise the full matrix
  // places the corners.
  if (sprite.faceCamera) {
    const glm::vec3 c = t.Position(), scale = t.LossyScale();
    const glm::vec3 r = view_->right * h.x * scale.x, u = view_->up * h.y * scale.y;
    corners[0] = c - r + u, corners[1] = c + r + u, corners[2] = c + r - u, corners[3] = c - r - u;
  } else {
    const glm::mat4 m = t.LocalToWorld();
    const glm::vec2 local[4] = {{-h.x, h.y}, {h.x, h.y}, {h.x, -h.y}, {-h.x, -h.y}};
    for (int i = 0; i < 4; ++i) corners[i] = glm::vec3(m * glm::vec4(local[i], 0.0f, 1.0f));
  }
  AddQuad(corners, uv, kind, PackColor(sprite.color));
}

void EffectsBatch::AddText(const engine::TextMesh& text) {
  if (text.color.a <= 0.0f || text.characterSize <= 0.0f) return;
  // characterSize is a line's height; the layout works in em.
  float em = text.characterSize * GlyphAtlas::kBasePixels / std::max(glyphs_->lineHeight(), 1e-3f);
  if (text.maxWidth > 0.0f) {
    const float width = layout_.NaturalWidth(*glyphs_, text.text, em);
    // Text is only ever shrunk, never stretched: a natural width of 4 with a maxWidth of 2 halves
    // em.
    if (width > text.maxWidth) em *= text.maxWidth / width;
  }
  constexpr float kFar = 1e6f;
  using Align = engine::ui::Text::Align;
  // The huge rectangle never limits the text and is centred on the origin. A left or right anchor
  // moves one edge to 0, so the text starts or ends at the object's position.
  engine::ScreenRect rect{{-kFar, -kFar}, {kFar, kFar}};
  Align align = Align::MiddleCenter;
  if (text.anchor == engine::TextAnchor::Left) rect.min.x = 0.0f, align = Align::MiddleLeft;
  if (text.anchor == engine::TextAnchor::Right) rect.max.x = 0.0f, align = Align::MiddleRight;
  layout_.Layout(*glyphs_, text.text, em, rect, align);

  const engine::Transform& t = text.transform();
  glm::vec3 origin, ax, ay;
  if (text.faceCamera) {
    const glm::vec3 scale = t.LossyScale();
    origin = t.Position(), ax = view_->right * scale.x, ay = view_->up * scale.y;
  } else {
    const glm::mat4 m = t.LocalToWorld();
    // The matrix columns carry rotation and scale, so glyph offsets need only ax and ay.
    origin = glm::vec3(m[3]), ax = glm::vec3(m[0]), ay = glm::vec3(m[1]);
  }
  const float k = TextLayout::Scale(em);
  constexpr float texel = 1.0f / GlyphAtlas::kSize;
  // Appends the whole laid-out text once, shifted in the text's own plane; the outline and the
  // final text reuse the same layout.
  const auto glyphs = [&](glm::vec2 shift, uint32_t color) {
    for (const PlacedGlyph& p : layout_.glyphs()) {
      const GlyphAtlas::Glyph& g = p.glyph;
      const glm::vec2 lo = p.pen + g.offset * k + shift, hi = lo + glm::vec2(g.size) * k;
      const auto world = [&](float x, float y) { return origin + ax * x + ay * y; };
      AddQuad({world(lo.x, hi.y), world(hi.x, hi.y), world(hi.x, lo.y), world(lo.x, lo.y)},
              {glm::vec2(g.texel) * texel, glm::vec2(g.texel + g.size) * texel}, EffectKind::Glyph, color);
    }
  };
  if (text.outlineColor.a > 0.0f && text.outlineWidth > 0.0f) {
    // The glyphs again under the text, shifted round it in eight directions (a share of the drawn line).
    const float reach = text.outlineWidth * em * glyphs_->lineHeight() / GlyphAtlas::kBasePixels;
    const uint32_t outline = PackColor(text.outlineColor);
    // Steps of 45 degrees. With outlineWidth 0.1 and characterSize 2 the reach is 0.2, and it
    // shrinks with em when maxWidth applies.
    for (int i = 0; i < 8; ++i) {
      const float a = 0.7853982f * static_cast<float>(i);
      glyphs(glm::vec2(std::cos(a), std::sin(a)) * reach, outline);
    }
  }
  // Added last, so the text's own colour lies over the outline copies.
  glyphs(glm::vec2(0.0f), PackColor(text.color));
}

}  // namespace platform
