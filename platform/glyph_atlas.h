#pragma once
// Glyphs as signed distance fields in one 8-bit texture, rasterised on first use from the fonts found
// (stb_truetype). Distance fields stay sharp at any size and give outlines for free. Without any font file the
// atlas logs an error and draws ASCII with a built-in block font, so the interface stays readable.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/font_files.h"
#include "platform/shelf_packer.h"

struct stbtt_fontinfo;

namespace platform {

class GlyphAtlas {
 public:
  // Glyphs are rasterised for an em of this many pixels; the field reaches kSpread pixels either side of the
  // outline.
  static constexpr int kBasePixels = 56;
  static constexpr int kSpread = 7;
  static constexpr int kSize = 1024;
  // More than the texture holds; references returned by Get stay valid for the atlas's life.
  static constexpr size_t kMaxGlyphs = 2048;

  struct Glyph {
    glm::ivec2 texel{0};   // top-left in the atlas
    glm::ivec2 size{0};    // texels; 0 for blank glyphs
    glm::vec2 offset{0};   // bottom-left corner from the pen on the baseline, base pixels, y up
    float advance = 0.0f;  // base pixels
    int face = -1;
    int index = 0;         // glyph index in its face
  };

  explicit GlyphAtlas(const FontFiles& files);
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  // Rasterises on first use; characters no font has come out as '?'.
  const Glyph& Get(uint32_t codePoint);
  // Rasterises up to `count` more of printable ASCII, everything a HUD shows most of the time, so that play
  // never waits for a glyph while the first frame waits only for its own.
  void WarmUp(int count);
  // Extra advance between two glyphs, base pixels (usually negative or 0).
  float Kerning(const Glyph& left, const Glyph& right) const;

  // Base pixels, y up: ascent above the baseline, descent below it (negative), and capital height.
  float ascent() const { return ascent_; }
  float descent() const { return descent_; }
  float lineHeight() const { return lineHeight_; }
  float capHeight() const { return capHeight_; }
  // What draws the text, e.g. "Comfortaa-Bold.ttf" or "built-in block font".
  const std::string& faceName() const { return faceName_; }
  bool HasFontFile() const { return !faces_.empty(); }

  const uint8_t* pixels() const { return pixels_.data(); }
  // True once after glyphs were added; the renderer then uploads the texture again.
  bool TakeDirty() { return std::exchange(dirty_, false); }

 private:
  struct Face {
    std::vector<unsigned char> data;
    std::unique_ptr<stbtt_fontinfo> info;
    float scale = 1.0f;
    std::string name;
  };
  bool LoadFace(const std::filesystem::path& path);
  Glyph Rasterise(uint32_t codePoint);
  Glyph RasteriseOutline(const Face& face, int faceIndex, int glyphIndex);
  Glyph RasteriseBlock(uint32_t codePoint);
  bool Place(int w, int h, const uint8_t* field, Glyph& glyph);

  std::vector<Face> faces_;
  std::string faceName_;
  float ascent_ = 0, descent_ = 0, lineHeight_ = 0, capHeight_ = 0;
  std::array<int32_t, 256> latin_;
  std::unordered_map<uint32_t, int32_t> others_;
  std::vector<Glyph> glyphs_;
  ShelfPacker packer_{kSize};
  std::vector<uint8_t> pixels_;
  std::vector<uint8_t> scratch_;
  bool dirty_ = true;
  bool fullReported_ = false;
  uint32_t warmed_ = 32;  // ASCII below this is rasterised
};

}  // namespace platform
