#pragma once
// Draws the 3D effects batch over the scene's meshes: depth-tested against them, not writing depth, blended,
// in one draw call.
#include "platform/effects_batch.h"
#include "platform/gl.h"
#include "platform/gl_program.h"
#include "platform/glyph_texture.h"
#include "platform/picture_atlas.h"
#include "platform/quad_indices.h"
#include "platform/quad_stream.h"
#include "platform/render_stats.h"

namespace platform {

class EffectsRenderer {
 public:
  EffectsRenderer(GlyphTexture& glyphs, PictureAtlas& pictures, QuadIndices& quads);
  EffectsRenderer(const EffectsRenderer&) = delete;
  EffectsRenderer& operator=(const EffectsRenderer&) = delete;

  // Into the bound framebuffer, whose depth holds the scene drawn from `view`.
  void Draw(engine::Engine& engine, const SceneView& view, RenderStats& stats);
  EffectsBatch& batch() { return batch_; }

 private:
  GlyphTexture& glyphs_;
  PictureAtlas& pictures_;
  EffectsBatch batch_;
  GlProgram program_;
  GLint viewProjection_ = -1;
  QuadStream stream_;
};

}  // namespace platform
