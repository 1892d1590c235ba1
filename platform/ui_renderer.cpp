/*
 * Draws the interface in one blended pass: the batch is rebuilt from the canvases on every draw,
 * uploaded to the vertex stream and shaded by one program that picks the shape from a number in
 * the vertex. The samplers get their texture units once, at construction, so each draw has to bind
 * glyphs to unit 0 and pictures to unit 1.
 */
#include "platform/ui_renderer.h"

#include <algorithm>
#include <cstddef>

#include "engine/engine.h"

namespace platform {
namespace {

// On a screen 800 pixels wide, x = 200 becomes 200 / 800 * 2 - 1 = -0.5 in clip space. Flat
// outputs are not interpolated, so the kind and fill method arrive exact.
const char* kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec2 aHalf;
layout(location = 4) in vec4 aParams;
layout(location = 5) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec2 vLocal;
flat out vec2 vHalf;
flat out vec4 vParams;
out vec4 vColor;
void main() {
  vUv = aUv;
  vLocal = aLocal;
  vHalf = aHalf;
  vParams = aParams;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// A glyph texel of 128 lies on the outline: with 0.5 pixels per step and no extra weight, 138 is 5
// pixels inside. Passing x first to atan puts angle zero at the top, growing clockwise, so local
// (1, 0) is a quarter turn. On a rounded box's straight edge d is 0 and cover 0.5, which softens
// the border over one pixel.
const char* kUiFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec2 vLocal;
flat in vec2 vHalf;
flat in vec4 vParams;
in vec4 vColor;
uniform sampler2D uGlyphs;
uniform sampler2D uPictures;
out vec4 fragColor;

const vec3 kOutline = vec3(0.12, 0.11, 0.2);

void main() {
  int kind = int(vParams.x + 0.5);
  vec4 color = vColor;
  if (kind == 4) {
    // Distance to the glyph's outline in pixels, positive inside.
    float d = (texture(uGlyphs, vUv).r * 255.0 - 128.0) * vParams.y + vParams.w;
    float body = clamp(d + 0.5, 0.0, 1.0);
    if (vParams.z > 0.0) {
      float outer = clamp(d + vParams.z + 0.5, 0.0, 1.0);
      fragColor = vec4(mix(kOutline, color.rgb, body), color.a * outer);
    } else {
      fragColor = vec4(color.rgb, color.a * body);
    }
    return;
  }
  // Fills: from the left, from the bottom, or clockwise from the top.
  float amount = vParams.w;
  if (amount < 1.0) {
    int method = int(vParams.z + 0.5);
    vec2 n = vLocal / (2.0 * max(vHalf, vec2(1e-4))) + 0.5;
    if (method == 0 && n.x > amount) discard;
    if (method == 1 && n.y > amount) discard;
    if (method == 2) {
      float a = atan(vLocal.x, vLocal.y);
      if (a < 0.0) a += 6.28318531;
      if (a > amount * 6.28318531) discard;
    }
  }
  float cover = 1.0;
  if (kind == 1) {
    float r = vParams.y;
    vec2 q = abs(vLocal) - vHalf + r;
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    cover = clamp(0.5 - d, 0.0, 1.0);
  } else if (kind == 2) {
    // An ellipse filling the rectangle (a circle in a square), edge distance in pixels.
    vec2 h = max(vHalf, vec2(1e-4));
    float d = (length(vLocal / h) - 1.0) * min(h.x, h.y);
    cover = clamp(0.5 - d, 0.0, 1.0);
  } else if (kind == 3) {
    color *= texture(uPictures, vUv);
  }
  fragColor = vec4(color.rgb, color.a * cover);
}
)";

}  // namespace

// The attribute list keeps the order of the vertex shader's locations 0 to 5; change both
// together.
UiRenderer::UiRenderer(GlyphTexture& glyphs, PictureAtlas& pictures, QuadIndices& quads)
    : glyphs_(glyphs),
      pictures_(pictures),
      program_("interface", kUiVertex, kUiFragment),
      stream_(quads, sizeof(UiVertex),
              {{2, GL_FLOAT, false, offsetof(UiVertex, position)},
               {2, GL_FLOAT, false, offsetof(UiVertex, uv)},
               {2, GL_FLOAT, false, offsetof(UiVertex, local)},
               {2, GL_FLOAT, false, offsetof(UiVertex, half)},
               {4, GL_FLOAT, false, offsetof(UiVertex, params)},
               {4, GL_UNSIGNED_BYTE, true, offsetof(UiVertex, color)}}) {
  screen_ = program_.Uniform("uScreen");
  // glUniform1i writes to the program in use, so this has to come first.
  glUseProgram(program_.id());
  glUniform1i(program_.Uniform("uGlyphs"), 0);
  glUniform1i(program_.Uniform("uPictures"), 1);
}

void UiRenderer::Draw(engine::Engine& engine, glm::ivec2 size, RenderStats& stats) {
  batch_.Build(engine, glyphs_.atlas(), pictures_);
  const auto& vertices = batch_.vertices();
  stats.uiQuads = batch_.quadCount();
  // The quad count is already recorded, and no GL state has been changed yet.
  if (vertices.empty()) return;

  // Mipmaps first: refreshing them binds the atlas on the active unit, which must not end up over the glyphs.
  pictures_.Prepare();
  glyphs_.Bind(0);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, pictures_.texture());

  const auto quads = static_cast<size_t>(batch_.quadCount());
  stream_.Upload(vertices.data(), vertices.size() * sizeof(UiVertex), quads);

  glViewport(0, 0, size.x, size.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Alpha has its own source factor: a half-transparent quad over an opaque pixel leaves 0.5 + 1 *
  // 0.5 = 1, where GL_SRC_ALPHA would leave 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program_.id());
  // At least 1, because the vertex shader divides by it.
  glUniform2f(screen_, static_cast<float>(std::max(size.x, 1)), static_cast<float>(std::max(size.y, 1)));
  stream_.Draw(quads);
  ++stats.uiDrawCalls;
  ++stats.drawCalls;
  glDisable(GL_BLEND);
  // While the depth mask is off, clearing the depth buffer has no effect, so it is turned on again
  // for later passes. Depth testing and culling stay disabled.
  glDepthMask(GL_TRUE);
  glActiveTexture(GL_TEXTURE0);
}

}  // namespace platform
