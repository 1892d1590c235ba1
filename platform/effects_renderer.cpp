/*
 * Each Draw has the batch rebuild its quads on the CPU, copies them to a vertex stream and draws
 * them with one shader program that picks each quad's look from its kind. Building comes before
 * any texture is bound, since laying out text can add glyphs that the glyph texture then uploads
 * as it is bound. The constructor ties the samplers to units 0 and 1, and Draw must put the glyphs
 * and the pictures on those same units.
 */
#include "platform/effects_renderer.h"

#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

namespace platform {
namespace {

const char* kEffectsVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in float aKind;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
flat out int vKind;
out vec4 vColor;
void main() {
  vUv = aUv;
  vKind = int(aKind + 0.5);
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Kind 1 matches no branch and keeps its plain vertex colour. A dot is solid up to 0.55 of its
// radius and gone at 1.0, so the quad's corners, at about 1.41, vanish. The floor of 1e-3 keeps
// the glyph branch from dividing by zero where the field is flat.
const char* kEffectsFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
flat in int vKind;
in vec4 vColor;
uniform sampler2D uGlyphs;
uniform sampler2D uPictures;
out vec4 fragColor;
void main() {
  vec4 color = vColor;
  if (vKind == 0) {
    // A soft round dot.
    float r = length(vUv * 2.0 - 1.0);
    color.a *= 1.0 - smoothstep(0.55, 1.0, r);
  } else if (vKind == 2) {
    color *= texture(uPictures, vUv);
  } else if (vKind == 3) {
    // The distance field's step per screen pixel gives a one-pixel soft edge at any distance.
    float d = texture(uGlyphs, vUv).r * 255.0 - 128.0;
    color.a *= clamp(d / max(fwidth(d), 1e-3) + 0.5, 0.0, 1.0);
  }
  if (color.a <= 0.0) discard;
  fragColor = color;
}
)";

}  // namespace

// The attributes stand in the order of the shader's locations 0 to 3. The colour is normalised, so
// a byte of 255 reaches the shader as 1.0.
EffectsRenderer::EffectsRenderer(GlyphTexture& glyphs, PictureAtlas& pictures, QuadIndices& quads)
    : glyphs_(glyphs),
      pictures_(pictures),
      program_("effects", kEffectsVertex, kEffectsFragment),
      stream_(quads, sizeof(EffectVertex),
              {{3, GL_FLOAT, false, offsetof(EffectVertex, position)},
               {2, GL_FLOAT, false, offsetof(EffectVertex, uv)},
               {1, GL_FLOAT, false, offsetof(EffectVertex, kind)},
               {4, GL_UNSIGNED_BYTE, true, offsetof(EffectVertex, color)}}) {
  viewProjection_ = program_.Uniform("uViewProjection");
  // Sampler units are stored in the program, so setting them once is enough, but glUniform1i
  // writes to the program in use.
  glUseProgram(program_.id());
  glUniform1i(program_.Uniform("uGlyphs"), 0);
  glUniform1i(program_.Uniform("uPictures"), 1);
}

void EffectsRenderer::Draw(engine::Engine& engine, const SceneView& view, RenderStats& stats) {
  batch_.Build(engine, view, glyphs_.atlas(), pictures_);
  if (batch_.quadCount() == 0) return;
  // Mipmaps first: refreshing them binds the atlas on the active unit, which must not end up over the glyphs.
  pictures_.Prepare();
  glyphs_.Bind(0);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, pictures_.texture());

  const auto quads = static_cast<size_t>(batch_.quadCount());
  stream_.Upload(batch_.vertices().data(), batch_.vertices().size() * sizeof(EffectVertex), quads);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Overlapping quads must blend; if they wrote depth, a near quad in a low layer would hide a
  // farther one drawn later.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.75, where the colour
  // factors would leave 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program_.id());
  glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
  stream_.Draw(quads);
  ++stats.drawCalls;
  ++stats.effectDrawCalls;
  stats.effectQuads = batch_.quadCount();
  glDisable(GL_BLEND);
  // The mask also governs glClear, so leaving it off would keep later depth clears from working.
  glDepthMask(GL_TRUE);
  glActiveTexture(GL_TEXTURE0);
}

}  // namespace platform
