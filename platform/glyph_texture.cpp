/*
 * Pairs the CPU atlas with its GL texture and brings the texture up to date when it is bound.
 */
#include "platform/glyph_texture.h"

namespace platform {

GlyphTexture::GlyphTexture(const FontFiles& fonts) : atlas_(fonts) {
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // The storage starts with undefined contents; the atlas starts out dirty, so the first Bind
  // fills it.
  glTexStorage2D(GL_TEXTURE_2D, 1, GL_R8, GlyphAtlas::kSize, GlyphAtlas::kSize);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GlyphTexture::~GlyphTexture() { glDeleteTextures(1, &texture_); }

void GlyphTexture::Bind(int unit) {
  glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
  glBindTexture(GL_TEXTURE_2D, texture_);
  // Asking clears the flag, so the upload must follow at once, into the texture just bound.
  if (atlas_.TakeDirty()) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, GlyphAtlas::kSize, GlyphAtlas::kSize, GL_RED, GL_UNSIGNED_BYTE, atlas_.pixels());
  }
}

}  // namespace platform
