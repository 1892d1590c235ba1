/*
 * Turns characters into distance-field bitmaps packed into one CPU-side texture, with metrics for
 * laying them out. Get looks a character up in a slot table and, on a miss, rasterises it from the
 * first face that has it, or from the block font when no face loaded. Place then copies the field
 * into the texture and marks it dirty, which tells the GPU side to upload again. Slots hold
 * indices into one glyph list, so several characters can share the '?' glyph.
 */
#include "platform/glyph_atlas.h"

#include <stb/stb_easy_font.h>
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/log.h"

namespace platform {
namespace {

constexpr int kOnEdge = 128;
// About 18.3 levels per pixel: the field falls from 128 on the outline to 0 at 7 pixels outside,
// and saturates just under 7 pixels inside.
constexpr float kDistanceScale = static_cast<float>(kOnEdge) / GlyphAtlas::kSpread;
constexpr int kGutter = 1;  // empty texels between glyphs, so linear filtering never reads a neighbour

// The block font's units: capitals are 7 units tall with the baseline at y = 7 (y down).
constexpr float kBlockUnit = GlyphAtlas::kBasePixels * 0.7f / 7.0f;

}  // namespace

GlyphAtlas::GlyphAtlas(const FontFiles& files) : pixels_(static_cast<size_t>(kSize) * kSize, 0) {
  latin_.fill(-1);
  // Get hands out references into this vector, so it must never reallocate; Get stops adding
  // glyphs before this capacity is passed.
  glyphs_.reserve(kMaxGlyphs);
  for (const auto& path : {files.primary, files.fallback})
    if (!path.empty()) LoadFace(path);
  if (faces_.empty()) {
    engine::log::Error(
        "deskdarts: no interface font found (looked for Comfortaa Bold and DejaVu Sans Bold under the system font "
        "folders; install fonts-comfortaa or fonts-dejavu-core); drawing text with the built-in block font");
    faceName_ = "built-in block font";
    ascent_ = 9.0f * kBlockUnit;
    descent_ = -2.5f * kBlockUnit;
    lineHeight_ = 12.0f * kBlockUnit;
    capHeight_ = 7.0f * kBlockUnit;
  } else {
    // The first face that loaded sets the line metrics, even for text that takes glyphs from the
    // fallback.
    const Face& f = faces_.front();
    faceName_ = f.name;
    int a = 0, d = 0, gap = 0;
    stbtt_GetFontVMetrics(f.info.get(), &a, &d, &gap);
    ascent_ = a * f.scale;
    descent_ = d * f.scale;
    // The descent is negative, so subtracting it adds its depth to the height.
    lineHeight_ = (a - d + gap) * f.scale;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    capHeight_ = stbtt_GetCodepointBox(f.info.get(), 'H', &x0, &y0, &x1, &y1) ? y1 * f.scale : ascent_ * 0.7f;
  }
}

// Progress is kept in warmed_, so repeated calls carry on up to code 126. Characters already
// rasterised are passed over without using up the count.
void GlyphAtlas::WarmUp(int count) {
  for (; warmed_ < 127 && count > 0; ++warmed_)
    if (latin_[warmed_] < 0) {
      Get(warmed_);
      --count;
    }
}

// Defined here because destroying the faces needs the full stbtt_fontinfo type, which the header
// only declares.
GlyphAtlas::~GlyphAtlas() = default;

bool GlyphAtlas::LoadFace(const std::filesystem::path& path) {
  Face face;
  std::ifstream in(path, std::ios::binary);
  face.data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  face.info = std::make_unique<stbtt_fontinfo>();
  // Empty data, as from a file that would not open, gets -1 so that the parser never reads from
  // it.
  const int offset = face.data.empty() ? -1 : stbtt_GetFontOffsetForIndex(face.data.data(), 0);
  if (offset < 0 || !stbtt_InitFont(face.info.get(), face.data.data(), offset)) {
    engine::log::Error("deskdarts: cannot read the font file " + path.string() + "; skipping it");
    return false;
  }
  face.scale = stbtt_ScaleForMappingEmToPixels(face.info.get(), static_cast<float>(kBasePixels));
  face.name = path.filename().string();
  // The font info keeps a pointer into the file data. Moving the vector hands over its buffer, so
  // that pointer stays valid; a copy would break it.
  faces_.push_back(std::move(face));
  return true;
}

const GlyphAtlas::Glyph& GlyphAtlas::Get(uint32_t codePoint) {
  // A slot of -1 means not rasterised yet. The pointer into the map stays good during the nested
  // call for '?', which is below 256 and uses the array.
  int32_t* slot = nullptr;
  if (codePoint < latin_.size()) {
    slot = &latin_[codePoint];
  } else if (auto it = others_.find(codePoint); it != others_.end()) {
    slot = &it->second;
  } else {
    slot = &others_.emplace(codePoint, -1).first->second;
  }
  if (*slot < 0) {
    const Glyph g = glyphs_.size() + 1 < kMaxGlyphs ? Rasterise(codePoint) : Glyph{.face = -2};
    // A character no face has draws as '?': share that glyph.
    if (g.face == -2) return glyphs_[static_cast<size_t>(*slot = static_cast<int32_t>(&Get('?') - glyphs_.data()))];
    glyphs_.push_back(g);
    *slot = static_cast<int32_t>(glyphs_.size() - 1);
  }
  return glyphs_[static_cast<size_t>(*slot)];
}

float GlyphAtlas::Kerning(const Glyph& left, const Glyph& right) const {
  // Kerning is defined only within one face; block glyphs and control characters have face -1 and
  // get none.
  if (left.face < 0 || left.face != right.face) return 0.0f;
  const Face& f = faces_[static_cast<size_t>(left.face)];
  return stbtt_GetGlyphKernAdvance(f.info.get(), left.index, right.index) * f.scale;
}

GlyphAtlas::Glyph GlyphAtlas::Rasterise(uint32_t codePoint) {
  if (codePoint < 32 || codePoint == 0x7F) return {};  // control characters take no room
  if (faces_.empty()) {
    if (codePoint > 126 && codePoint != '?') return Glyph{.face = -2};
    return RasteriseBlock(codePoint);
  }
  // Index 0 is the font's missing-glyph box, so it counts as not found and the next face is tried.
  for (size_t i = 0; i < faces_.size(); ++i)
    if (const int index = stbtt_FindGlyphIndex(faces_[i].info.get(), static_cast<int>(codePoint)); index > 0)
      return RasteriseOutline(faces_[i], static_cast<int>(i), index);
  // A result of -2 sends Get to the '?' glyph, so '?' itself must come back blank here or Get
  // would call itself without end.
  if (codePoint == '?') return {};
  return Glyph{.face = -2};
}

GlyphAtlas::Glyph GlyphAtlas::RasteriseOutline(const Face& face, int faceIndex, int glyphIndex) {
  Glyph g;
  g.face = faceIndex;
  g.index = glyphIndex;
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(face.info.get(), glyphIndex, &advance, &bearing);
  g.advance = advance * face.scale;
  int w = 0, h = 0, xoff = 0, yoff = 0;
  unsigned char* field = stbtt_GetGlyphSDF(face.info.get(), face.scale, glyphIndex, kSpread, kOnEdge, kDistanceScale, &w,
                                           &h, &xoff, &yoff);
  if (!field) return g;  // a blank glyph (space)
  // stb measures down from the baseline to the bitmap's top. With yoff -40 and h 50 the bottom
  // lies 10 below the baseline, giving an offset of -10 with y up.
  g.offset = {static_cast<float>(xoff), static_cast<float>(-(yoff + h))};
  Place(w, h, field, g);
  stbtt_FreeSDF(field, nullptr);
  return g;
}

// Draws the block font's quads into a coverage grid, then turns it into a distance field by searching each
// texel's neighbourhood for the nearest texel on the other side. Slow, but only without any font file.
GlyphAtlas::Glyph GlyphAtlas::RasteriseBlock(uint32_t codePoint) {
  char text[2] = {static_cast<char>(codePoint), 0};
  Glyph g;
  g.advance = static_cast<float>(stb_easy_font_width(text)) * kBlockUnit;
  static char quads[4096];
  const int count = stb_easy_font_print(0, 0, text, nullptr, quads, sizeof quads);
  if (count == 0) return g;
  // A cell of 6 by 10 font units plus the spread on both sides: 6 units of 5.6 pixels round up to
  // 34, so the grid is 48 wide.
  const int w = static_cast<int>(std::ceil(6.0f * kBlockUnit)) + 2 * kSpread;
  const int h = static_cast<int>(std::ceil(10.0f * kBlockUnit)) + 2 * kSpread;
  std::vector<uint8_t> inside(static_cast<size_t>(w * h), 0);
  for (int q = 0; q < count; ++q) {
    // A quad is four vertices of 16 bytes, each starting with x and y; vertices 0 and 2 are
    // opposite corners.
    const float* v0 = reinterpret_cast<const float*>(quads + q * 64);
    const float* v2 = reinterpret_cast<const float*>(quads + q * 64 + 32);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const float ux = (x + 0.5f - kSpread) / kBlockUnit, uy = (y + 0.5f - kSpread) / kBlockUnit;
        if (ux >= v0[0] && ux < v2[0] && uy >= v0[1] && uy < v2[1]) inside[static_cast<size_t>(y * w + x)] = 1;
      }
  }
  scratch_.assign(static_cast<size_t>(w * h), 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool in = inside[static_cast<size_t>(y * w + x)];
      // Starting at the spread caps the distance for texels with no opposite texel in reach.
      float best = static_cast<float>(kSpread);
      for (int dy = -kSpread; dy <= kSpread; ++dy)
        for (int dx = -kSpread; dx <= kSpread; ++dx) {
          const int sx = x + dx, sy = y + dy;
          // Everything beyond the grid counts as outside the glyph.
          const bool other = sx < 0 || sy < 0 || sx >= w || sy >= h ? in : inside[static_cast<size_t>(sy * w + sx)] != in;
          // The edge lies halfway between two texel centres, hence the half: direct neighbours are
          // 0.5 from it and store 137 inside and 118 outside.
          if (other) best = std::min(best, std::sqrt(static_cast<float>(dx * dx + dy * dy)) - 0.5f);
        }
      const float signedDistance = in ? best : -best;
      scratch_[static_cast<size_t>(y * w + x)] =
          static_cast<uint8_t>(std::clamp(kOnEdge + signedDistance * kDistanceScale, 0.0f, 255.0f));
    }
  // The grid's top row is 7 units above the baseline plus the spread.
  g.offset = {-static_cast<float>(kSpread), -(static_cast<float>(h) - kSpread - 7.0f * kBlockUnit)};
  Place(w, h, scratch_.data(), g);
  return g;
}

// On failure the glyph keeps size 0 but also its advance, so text stays spaced correctly around
// the gap.
bool GlyphAtlas::Place(int w, int h, const uint8_t* field, Glyph& glyph) {
  glm::ivec2 at;
  if (!packer_.Pack(w + kGutter, h + kGutter, at)) {
    if (!std::exchange(fullReported_, true))
      engine::log::Error("deskdarts: the glyph atlas is full; further characters are left blank");
    return false;
  }
  // The field's rows are packed w wide while the texture's are kSize wide, so each row is copied
  // on its own.
  for (int y = 0; y < h; ++y)
    std::copy_n(field + y * w, w, pixels_.begin() + static_cast<ptrdiff_t>((at.y + y) * kSize + at.x));
  glyph.texel = at;
  glyph.size = {w, h};
  dirty_ = true;
  return true;
}

}  // namespace platform
