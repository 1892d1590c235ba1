#pragma once
// Lays a UTF-8 text out in a rectangle: lines broken at '\n' and wrapped at spaces (or inside a word longer
// than the line), aligned like the canvas's Text. Reuses its buffers, so a HUD allocates nothing per frame.
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/screen.h"
#include "engine/ui/graphics.h"
#include "platform/glyph_atlas.h"

namespace platform {

struct PlacedGlyph {
  GlyphAtlas::Glyph glyph;
  glm::vec2 pen{0.0f};  // on the baseline, pixels, y up
};

class TextLayout {
 public:
  // `pixelSize` is the em in pixels; `rect` in pixels, y up.
  void Layout(GlyphAtlas& atlas, std::string_view text, float pixelSize, const engine::ScreenRect& rect,
              engine::ui::Text::Align align);
  // Pixels: the widest line of `text` at `pixelSize` without wrapping.
  float NaturalWidth(GlyphAtlas& atlas, std::string_view text, float pixelSize);
  // Only glyphs with something to draw.
  const std::vector<PlacedGlyph>& glyphs() const { return glyphs_; }
  int lineCount() const { return static_cast<int>(lines_.size()); }
  // Pixel size of one glyph's advance, for callers that place glyphs themselves.
  static float Scale(float pixelSize) { return pixelSize / GlyphAtlas::kBasePixels; }

 private:
  struct Line {
    size_t begin = 0, end = 0;  // bytes of the text
    float width = 0.0f;         // base pixels, without trailing spaces
  };
  void BreakLines(GlyphAtlas& atlas, std::string_view text, float maxWidth);

  std::vector<Line> lines_;
  std::vector<PlacedGlyph> glyphs_;
};

}  // namespace platform
