#include "platform/text_layout.h"

#include "platform/utf8.h"

#include <algorithm>
#include <limits>

namespace platform {
namespace {

using Align = engine::ui::Text::Align;

int Column(Align a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int Row(Align a) { return static_cast<int>(a) / 3; }     // 0 upper, 1 middle, 2 lower

}  // namespace

// Greedy wrapping in base pixels: a line ends at the last space that keeps it within `maxWidth`.
void TextLayout::BreakLines(GlyphAtlas& atlas, std::string_view text, float maxWidth) {
  lines_.clear();
  Line line;
  float width = 0.0f;        // pen position on the current line
  float inkWidth = 0.0f;     // width up to the last non-space
  size_t breakAt = SIZE_MAX;  // byte of the last space on the line
  float breakWidth = 0.0f;
  const GlyphAtlas::Glyph* previous = nullptr;
  for (size_t i = 0; i < text.size();) {
    const size_t at = i;
    const uint32_t cp = NextCodePoint(text, i);
    if (cp == '\n') {
      line.end = at;
      line.width = inkWidth;
      lines_.push_back(line);
      line = {i, i, 0.0f};
      width = inkWidth = 0.0f;
      breakAt = SIZE_MAX;
      previous = nullptr;
      continue;
    }
    const GlyphAtlas::Glyph& g = atlas.Get(cp);
    const float kern = previous ? atlas.Kerning(*previous, g) : 0.0f;
    const bool space = cp == ' ';
    if (space) {
      breakAt = at;
      breakWidth = inkWidth;
    } else if (width + kern + g.advance > maxWidth && at > line.begin) {
      if (breakAt != SIZE_MAX) {
        // Wrap at the last space: the word so far moves to the next line.
        line.end = breakAt;
        line.width = breakWidth;
        lines_.push_back(line);
        size_t next = breakAt;
        NextCodePoint(text, next);
        line = {next, next, 0.0f};
        i = next;
      } else {
        // One word longer than the line: break inside it.
        line.end = at;
        line.width = inkWidth;
        lines_.push_back(line);
        line = {at, at, 0.0f};
        i = at;
      }
      width = inkWidth = 0.0f;
      breakAt = SIZE_MAX;
      previous = nullptr;
      continue;
    }
    width += kern + g.advance;
    if (!space) inkWidth = width;
    previous = &g;
  }
  line.end = text.size();
  line.width = inkWidth;
  lines_.push_back(line);
}

float TextLayout::NaturalWidth(GlyphAtlas& atlas, std::string_view text, float pixelSize) {
  BreakLines(atlas, text, std::numeric_limits<float>::max());
  float widest = 0.0f;
  for (const Line& line : lines_) widest = std::max(widest, line.width);
  return widest * Scale(pixelSize);
}

void TextLayout::Layout(GlyphAtlas& atlas, std::string_view text, float pixelSize, const engine::ScreenRect& rect,
                        Align align) {
  glyphs_.clear();
  lines_.clear();
  if (text.empty() || pixelSize <= 0.0f) return;
  const float k = Scale(pixelSize);
  // A hair of slack so a text measured to fit its box exactly does not wrap from rounding.
  BreakLines(atlas, text, rect.Size().x / k + 0.5f);

  const float lineHeight = atlas.lineHeight() * k;
  const float n = static_cast<float>(lines_.size());
  float firstBaseline = 0.0f;
  switch (Row(align)) {
    case 0: firstBaseline = rect.max.y - atlas.ascent() * k; break;
    // Centres the capitals of the block of lines on the rectangle's middle.
    case 1: firstBaseline = rect.Center().y - atlas.capHeight() * k * 0.5f + (n - 1.0f) * lineHeight * 0.5f; break;
    default: firstBaseline = rect.min.y - atlas.descent() * k + (n - 1.0f) * lineHeight; break;
  }
  for (size_t l = 0; l < lines_.size(); ++l) {
    const Line& line = lines_[l];
    const float w = line.width * k;
    float x = Column(align) == 0 ? rect.min.x : Column(align) == 1 ? rect.Center().x - w * 0.5f : rect.max.x - w;
    const float baseline = firstBaseline - static_cast<float>(l) * lineHeight;
    const GlyphAtlas::Glyph* previous = nullptr;
    for (size_t i = line.begin; i < line.end;) {
      const GlyphAtlas::Glyph& g = atlas.Get(NextCodePoint(text, i));
      if (previous) x += atlas.Kerning(*previous, g) * k;
      if (g.size.x > 0) glyphs_.push_back({g, {x, baseline}});
      x += g.advance * k;
      previous = &g;
    }
  }
}

}  // namespace platform
