#pragma once
// The glyph atlas on the GPU: one 8-bit texture, uploaded again whenever glyphs were added since.
#include "platform/gl.h"
#include "platform/glyph_atlas.h"

namespace platform {

class GlyphTexture {
 public:
  explicit GlyphTexture(const FontFiles& fonts);
  GlyphTexture(const GlyphTexture&) = delete;
  GlyphTexture& operator=(const GlyphTexture&) = delete;
  ~GlyphTexture();

  GlyphAtlas& atlas() { return atlas_; }
  // Binds the texture to `unit` (0, 1, ...), uploading new glyphs first.
  void Bind(int unit);

 private:
  GlyphAtlas atlas_;
  GLuint texture_ = 0;
};

}  // namespace platform
