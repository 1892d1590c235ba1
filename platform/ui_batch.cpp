/*
 * Turns the active UI canvases into one list of coloured, textured quads, rebuilt from nothing on
 * each Build. Canvases are sorted, then each object tree is walked parent first, so later quads
 * belong on top of earlier ones. A Look travels down the tree with the pressed button's scaling
 * and tint and the current mask. Images and text both end in AddQuad, which cuts them to the mask
 * on the CPU; the four params of a vertex begin with the UiKind, which decides what the other
 * three mean.
 */
#include "platform/ui_batch.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace platform {
namespace {

using engine::ScreenRect;

// Rounded rectangles: corners of 30% of the short side, at most this many canvas units.
constexpr float kMaxCornerRadius = 40.0f;
// Text outline width and the lighter weight of non-bold text, as parts of the em.
constexpr float kOutline = 0.08f;
constexpr float kRegularWeight = -0.035f;

UiKind ShapeOf(const std::string& sprite) {
  if (sprite.empty()) return UiKind::Rect;
  if (sprite == "round") return UiKind::Round;
  if (sprite == "circle") return UiKind::Circle;
  return UiKind::Picture;
}

// The largest rectangle of the picture's aspect inside `r`, centred.
ScreenRect FitAspect(const ScreenRect& r, glm::ivec2 picture) {
  const glm::vec2 size = r.Size();
  if (picture.x <= 0 || picture.y <= 0 || size.x <= 0 || size.y <= 0) return r;
  const float aspect = static_cast<float>(picture.x) / static_cast<float>(picture.y);
  // The tighter side decides: a square picture in a 200 x 100 rectangle is limited by the height
  // and becomes 100 x 100.
  const glm::vec2 fitted = size.x / size.y > aspect ? glm::vec2(size.y * aspect, size.y) : glm::vec2(size.x, size.x / aspect);
  return {r.Center() - fitted * 0.5f, r.Center() + fitted * 0.5f};
}

}  // namespace

// Red goes in the lowest byte and alpha in the highest, after clamping to 0..1: (1, 0, 0, 0.5)
// becomes 0x800000FF.
uint32_t PackColor(glm::vec4 c) {
  const auto byte = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | byte(c.a) << 24;
}

// Scales about the pressed button's centre, not the rectangle's own, so the button's children
// shrink together with it and keep their places on it.
ScreenRect UiBatch::Look::Apply(ScreenRect r) const {
  if (!pressed) return r;
  return {centre + (r.min - centre) * kPressedScale, centre + (r.max - centre) * kPressedScale};
}

UiBatch::UiBatch() {
  vertices_.reserve(4 * 1024);
  canvases_.reserve(8);
}

void UiBatch::Build(engine::Engine& engine, GlyphAtlas& glyphs, PictureSource& pictures) {
  // Kept for AddImage and AddText, which the walk below reaches without passing these along.
  glyphs_ = &glyphs;
  pictures_ = &pictures;
  vertices_.clear();
  // The order of UiSystem::Canvases (sorting order, then the engine's component order), sorted without the
  // buffer stable_sort takes.
  canvases_.clear();
  for (engine::Component* c : engine.OrderedComponents())
    if (auto* canvas = dynamic_cast<engine::ui::Canvas*>(c);
        canvas && canvas->enabled && canvas->gameObject().ActiveInHierarchy() && !canvas->gameObject().IsDestroying())
      canvases_.push_back({canvas, canvases_.size()});
  // The second member is the position at which the canvas was collected; as a tie-breaker it makes
  // the order fully determined, which std::sort alone does not promise for equal sorting orders.
  std::sort(canvases_.begin(), canvases_.end(), [](const auto& a, const auto& b) {
    return a.first->sortingOrder != b.first->sortingOrder ? a.first->sortingOrder < b.first->sortingOrder
                                                          : a.second < b.second;
  });
  for (const auto& [canvas, index] : canvases_) Walk(canvas->gameObject(), Look{});
}

// The Look is taken by value: what an object changes in it reaches its descendants but not its
// siblings.
void UiBatch::Walk(engine::GameObject& object, Look look) {
  if (!object.ActiveSelf() || object.IsDestroying()) return;
  if (const auto* rect = object.GetComponent<engine::ui::RectTransform>()) {
    // The outermost pressed button wins; one nested inside it is not scaled a second time.
    if (const auto* button = object.GetComponent<engine::ui::Button>(); button && !look.pressed && button->IsPressed()) {
      look.pressed = true;
      look.centre = rect->PixelRect().Center();
    }
    if (object.GetComponent<engine::ui::RectMask>()) {
      const ScreenRect mask = look.Apply(rect->PixelRect());
      // Nested masks narrow each other, and an empty overlap ends the whole subtree, since no
      // descendant can widen the clip again.
      look.clip = look.clipped ? look.clip.Intersect(mask) : mask;
      look.clipped = true;
      if (look.clip.Empty()) return;
    }
    // Under a mask, an element wholly outside it draws nothing (a long list costs only its visible rows).
    const bool hidden = look.clipped && look.Apply(rect->PixelRect()).Intersect(look.clip).Empty();
    for (const auto& c : object.Components()) {
      // Hiding covers this object's own components only. The children are still walked, because
      // they may reach outside their parent's rectangle and into the mask.
      if (!c->enabled || hidden) continue;
      if (const auto* image = dynamic_cast<const engine::ui::Image*>(c.get())) AddImage(*image, *rect, look);
      else if (const auto* text = dynamic_cast<const engine::ui::Text*>(c.get())) AddText(*text, *rect, look);
    }
  }
  for (engine::Transform* child : object.transform().Children()) {
    engine::GameObject& o = child->gameObject();
    // A canvas inside a canvas draws in its own turn.
    if (o.GetComponent<engine::ui::Canvas>()) continue;
    Walk(o, look);
  }
}

void UiBatch::AddImage(const engine::ui::Image& image, const engine::ui::RectTransform& rect, const Look& look) {
  glm::vec4 color = image.color;
  color = glm::vec4(glm::vec3(color) * look.tint(), color.a);
  const bool filled = image.type == engine::ui::Image::Type::Filled;
  // Images that are not of the filled type ignore fillAmount and count as full.
  const float fill = filled ? std::clamp(image.fillAmount, 0.0f, 1.0f) : 1.0f;
  if (color.a <= 0.0f || fill <= 0.0f) return;
  ScreenRect r = look.Apply(rect.PixelRect());
  UiKind kind = ShapeOf(image.sprite);
  glm::vec4 uv(0.0f);
  if (kind == UiKind::Picture) {
    glm::ivec2 size(0);
    if (pictures_->FindPicture(image.sprite, uv, size)) {
      if (image.preserveAspect) r = FitAspect(r, size);
    } else {
      kind = UiKind::Rect;  // a missing picture shows as its colour, as an image without a picture does
    }
  }
  const glm::vec2 size = r.Size();
  if (size.x <= 0.0f || size.y <= 0.0f) return;
  // With one pixel per canvas unit and no press, a 200 x 60 image gets a radius of 18, while a 400
  // x 300 one would get 90 and is held to 40.
  const float radius = kind == UiKind::Round
                           ? std::min(std::min(size.x, size.y) * 0.3f, kMaxCornerRadius * rect.PixelScale().y * look.scale())
                           : 0.0f;
  const float method = filled ? static_cast<float>(image.fillMethod) : 0.0f;
  // For images the params are kind, corner radius in pixels, fill method and filled part.
  AddQuad(r, uv, {static_cast<float>(kind), radius, method, fill}, PackColor(color), look);
}

void UiBatch::AddText(const engine::ui::Text& text, const engine::ui::RectTransform& rect, const Look& look) {
  glm::vec4 color = text.color;
  color = glm::vec4(glm::vec3(color) * look.tint(), color.a);
  if (color.a <= 0.0f || text.text.empty()) return;
  // The em in screen pixels; text smaller than one pixel is dropped, here and again after
  // shrinking.
  float pixels = text.fontSize * rect.PixelScale().y * look.scale();
  if (pixels < 1.0f) return;
  const ScreenRect box = look.Apply(rect.PixelRect());
  if (text.shrinkToFit) {
    const float natural = layout_.NaturalWidth(*glyphs_, text.text, pixels);
    // Width grows in proportion to the em, so one step is enough: text 300 wide at 30 pixels in a
    // box 200 wide is set at 20. The slack in Layout then keeps rounding from wrapping it.
    if (natural > box.Size().x && natural > 0.0f) pixels *= box.Size().x / natural;
    if (pixels < 1.0f) return;
  }
  layout_.Layout(*glyphs_, text.text, pixels, box, text.alignment);
  const float k = TextLayout::Scale(pixels);
  const float step = GlyphAtlas::kSpread * k / 128.0f;
  // The outline stays 0.75 pixel inside the atlas's spread as scaled to the screen. For tiny text
  // that limit falls below zero, and the params then hold an outline of 0.
  const float outline = text.outline ? std::min(kOutline * pixels, GlyphAtlas::kSpread * k - 0.75f) : 0.0f;
  const float weight = text.bold ? 0.0f : kRegularWeight * pixels;
  const glm::vec4 params(static_cast<float>(UiKind::Glyph), step, std::max(outline, 0.0f), weight);
  const uint32_t packed = PackColor(color);
  constexpr float texel = 1.0f / GlyphAtlas::kSize;
  for (const PlacedGlyph& p : layout_.glyphs()) {
    const GlyphAtlas::Glyph& g = p.glyph;
    // The glyph's offset leads from the pen on the baseline to the quad's lower left corner, in
    // base pixels until scaled by k.
    const glm::vec2 min = p.pen + g.offset * k;
    const ScreenRect quad{min, min + glm::vec2(g.size) * k};
    const glm::vec4 uv(glm::vec2(g.texel) * texel, glm::vec2(g.texel + g.size) * texel);
    AddQuad(quad, uv, params, packed, look);
  }
}

void UiBatch::AddQuad(const ScreenRect& r, glm::vec4 uv, glm::vec4 params, uint32_t color, const Look& look) {
  const glm::vec2 centre = r.Center(), half = r.Size() * 0.5f;
  ScreenRect q = r;
  if (look.clipped) {
    q = r.Intersect(look.clip);
    if (q.Empty()) return;
    // The picture and the shape stay where they were; only the part inside the mask is drawn.
    const glm::vec2 size = glm::max(r.Size(), glm::vec2(1e-6f));
    // The kept part as fractions of the full rectangle, from its lower left. If only the upper
    // half is visible, a.y = 0.5 and b.y = 1, so v runs from the top of the picture to its middle.
    const glm::vec2 a = (q.min - r.min) / size, b = (q.max - r.min) / size;
    // v runs from the top (min y on screen is the bottom): top-left first.
    uv = {uv.x + (uv.z - uv.x) * a.x, uv.y + (uv.w - uv.y) * (1.0f - b.y), uv.x + (uv.z - uv.x) * b.x,
          uv.y + (uv.w - uv.y) * (1.0f - a.y)};
  }
  const glm::vec2 corners[4] = {{q.min.x, q.max.y}, {q.max.x, q.max.y}, {q.max.x, q.min.y}, {q.min.x, q.min.y}};
  const glm::vec2 uvs[4] = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}, {uv.x, uv.w}};
  // Corners go clockwise from the top left. Position is stored relative to the centre of the uncut
  // rectangle, along with its half size, so a clipped shape still has the measures of the whole
  // one.
  for (int i = 0; i < 4; ++i) vertices_.push_back({corners[i], uvs[i], corners[i] - centre, half, params, color});
}

}  // namespace platform
