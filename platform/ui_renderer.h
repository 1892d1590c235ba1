#pragma once
// Draws the interface canvases over the scene in one draw call: the batch of quads over the glyph and picture
// atlases (shared with the 3D effects).
#include "platform/gl.h"
#include "platform/gl_program.h"
#include "platform/glyph_texture.h"
#include "platform/picture_atlas.h"
#include "platform/quad_indices.h"
#include "platform/quad_stream.h"
#include "platform/render_stats.h"
#include "platform/ui_batch.h"

namespace engine {
class Engine;
}

namespace platform {

class UiRenderer {
 public:
  UiRenderer(GlyphTexture& glyphs, PictureAtlas& pictures, QuadIndices& quads);
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // Draws every active canvas into the bound framebuffer of `size` pixels.
  void Draw(engine::Engine& engine, glm::ivec2 size, RenderStats& stats);
  const UiBatch& batch() const { return batch_; }

 private:
  GlyphTexture& glyphs_;
  PictureAtlas& pictures_;
  UiBatch batch_;
  GlProgram program_;
  GLint screen_ = -1;
  QuadStream stream_;
};

}  // namespace platform
