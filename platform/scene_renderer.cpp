/*
 * Draws the 3D scene in two passes: depth as seen from the light into a shadow map, then colour as
 * seen from the camera into the framebuffer the caller bound. Draw works out the camera's view,
 * Collect turns the visible renderers into sorted items, DrawShadowMap draws the casters, and
 * DrawItems draws the opaque items and then the transparent ones. The items, the view and the
 * light's matrix are members shared by these steps, so each step needs the earlier ones to have
 * run in the same frame.
 */
#include "platform/scene_renderer.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include "engine/engine.h"
#include "engine/render/renderables.h"
#include "platform/shadow_fit.h"
#include "platform/software_gl.h"

namespace platform {
namespace {

// A mesh without normals has zero vectors here; the length test keeps normalize from dividing by
// zero, and the shadow lookup then stays on the surface itself.
const char* kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform vec2 uShadowTexel;  // x: world size of one shadow texel
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
out vec4 vShadow;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vColor = aColor;
  // Pictures are stored from the top row; v = 0 is the bottom of the picture.
  vUv = vec2(aUv.x, 1.0 - aUv.y);
  // Looking the shadow up a little off the surface keeps it free of acne on slopes.
  vec3 n = length(vNormal) > 0.0 ? normalize(vNormal) : vec3(0.0);
  vShadow = uLightViewProjection * vec4(world.xyz + n * uShadowTexel.x * 1.5, 1.0);
  gl_Position = uViewProjection * world;
}
)";

// Lit gives 1 in full light and 0 in full shadow, and points outside the map count as lit. At
// strength 0.7 a full shadow leaves 0.3 of the direct light. Ambient runs from 0.7 on faces
// pointing down to 1.0 on faces pointing up. SoftClip turns a channel of 1.2 into about 0.97,
// since 0.8 + 0.2 * (1 - exp(-2)) stays below 1.
const char* kLitFragment = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
in vec4 vShadow;
uniform vec4 uColor;
uniform int uUnlit;
uniform vec3 uLightDirection;  // towards the light
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uShadowOn;
uniform vec2 uShadowTexel;  // y: one texel in map units
uniform float uShadowStrength;
uniform vec3 uCameraPosition;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;

float Lit() {
  vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
  if (uShadowOn == 0 || p.z >= 1.0 || any(lessThan(p.xy, vec2(0.0))) || any(greaterThan(p.xy, vec2(1.0)))) return 1.0;
  // Nine bilinear comparisons: a soft edge a few texels wide.
  float sum = 0.0;
  for (int y = -1; y <= 1; ++y)
    for (int x = -1; x <= 1; ++x)
      sum += texture(uShadowMap, vec3(p.xy + vec2(float(x), float(y)) * uShadowTexel.y * 1.5, p.z - 0.0005));
  return sum / 9.0;
}

// Keeps bright colours from clipping flat: above 0.8 each channel eases towards 1.
vec3 SoftClip(vec3 c) {
  vec3 over = max(c - 0.8, 0.0);
  return min(c, 0.8) + 0.2 * (1.0 - exp(-over / 0.2));
}

void main() {
  vec4 base = uColor * vColor * texture(uTexture, vUv);
  if (uUnlit == 1) {
    fragColor = base;
    return;
  }
  vec3 n = normalize(vNormal);
  // Whatever the winding, light the side that faces the camera.
  if (dot(n, uCameraPosition - vWorld) < 0.0) n = -n;
  float diffuse = max(dot(n, uLightDirection), 0.0);
  if (diffuse > 0.0) diffuse *= 1.0 - uShadowStrength * (1.0 - Lit());
  vec3 ambient = uAmbient * (0.85 + 0.15 * n.y);
  fragColor = vec4(SoftClip(base.rgb * (ambient + uLightColor * diffuse)), base.a);
}
)";

// The position sits at location 0 as in the lit shader, so the same vertex arrays serve both
// passes.
const char* kDepthVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0); }
)";

// Nothing is written because the shadow framebuffer has no colour attachment; depth comes from the
// vertex position.
const char* kDepthFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// The first enabled component of its kind on an active object, in the engine's order.
template <class T>
const T* FirstActive(const engine::Engine& engine) {
  for (const engine::Component* c : engine.OrderedComponents())
    if (const auto* t = dynamic_cast<const T*>(c); t && t->enabled && t->gameObject().ActiveInHierarchy() &&
                                                    !t->gameObject().IsDestroying())
      return t;
  return nullptr;
}

// Whether the box lies wholly beyond one side of the view's clip volume, so that none of it can be drawn.
bool OutsideView(const glm::mat4& viewProjection, const glm::mat4& model, glm::vec3 lo, glm::vec3 hi) {
  const glm::mat4 m = viewProjection * model;
  int outside[6] = {0, 0, 0, 0, 0, 0};
  // The three bits of i pick the corner: i = 5 is hi.x, lo.y, hi.z.
  for (int i = 0; i < 8; ++i) {
    const glm::vec4 p = m * glm::vec4(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z, 1.0f);
    outside[0] += p.x < -p.w;
    outside[1] += p.x > p.w;
    outside[2] += p.y < -p.w;
    outside[3] += p.y > p.w;
    outside[4] += p.z < -p.w;
    outside[5] += p.z > p.w;
  }
  // All eight corners must be beyond the same side. A large box with corners beyond different
  // sides may still cross the view, so it is kept at the cost of a possibly needless draw.
  // Comparing with w instead of dividing by it also keeps corners behind the camera correct.
  return std::any_of(std::begin(outside), std::end(outside), [](int n) { return n == 8; });
}

}  // namespace

SceneRenderer::SceneRenderer(const SceneSettings& settings)
    : settings_(settings),
      lit_("scene", kLitVertex, kLitFragment),
      depth_("shadow", kDepthVertex, kDepthFragment) {
  const GLuint p = lit_.id();
  // The values fill the members of u_ by position, so this list must keep the order in which they
  // are declared.
  u_ = {glGetUniformLocation(p, "uModel"),          glGetUniformLocation(p, "uNormalMatrix"),
        glGetUniformLocation(p, "uViewProjection"), glGetUniformLocation(p, "uLightViewProjection"),
        glGetUniformLocation(p, "uColor"),          glGetUniformLocation(p, "uUnlit"),
        glGetUniformLocation(p, "uLightDirection"), glGetUniformLocation(p, "uLightColor"),
        glGetUniformLocation(p, "uAmbient"),        glGetUniformLocation(p, "uShadowOn"),
        glGetUniformLocation(p, "uShadowTexel"),    glGetUniformLocation(p, "uShadowStrength"),
        glGetUniformLocation(p, "uCameraPosition"), glGetUniformLocation(p, "uTexture"),
        glGetUniformLocation(p, "uShadowMap")};
  depthModel_ = depth_.Uniform("uModel");
  depthViewProjection_ = depth_.Uniform("uViewProjection");

  const int size = std::max(SoftwareGl() ? settings_.softwareShadowMapSize : settings_.shadowMapSize, 16);
  glGenTextures(1, &shadowDepth_);
  glBindTexture(GL_TEXTURE_2D, shadowDepth_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  // Linear filtering on a comparison sampler gives four-tap filtered shadows for free.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  GLint previous = 0;
  // The caller's framebuffer need not be 0, so the binding is read here and put back before the
  // completeness check can throw.
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glGenFramebuffers(1, &shadowFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowDepth_, 0);
  const GLenum none = GL_NONE;
  // With only a depth attachment, colour drawing and reading are both switched off.
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  if (!complete) throw GlError("the shadow map framebuffer is not complete");
  // Keeps the size really allocated, which may be the software one or the minimum of 16; the
  // shadow viewport and the texel sizes are computed from it later.
  settings_.shadowMapSize = size;
}

SceneRenderer::~SceneRenderer() {
  glDeleteFramebuffers(1, &shadowFbo_);
  glDeleteTextures(1, &shadowDepth_);
}

void SceneRenderer::Collect(engine::Engine& engine, int64_t frame) {
  items_.clear();
  for (engine::Component* c : engine.OrderedComponents()) {
    auto* r = dynamic_cast<engine::MeshRenderer*>(c);
    if (!r || !r->visible || !r->enabled || !r->gameObject().ActiveInHierarchy() || r->gameObject().IsDestroying())
      continue;
    const GpuMesh* mesh = meshes_.Get(r->mesh, frame);
    // A fully transparent colour drops the item here, so it casts no shadow either.
    if (!mesh || r->material.color.a <= 0.0f) continue;
    Item item{r, mesh, r->transform().LocalToWorld(), 0.0f};
    const glm::vec3 centre = glm::vec3(item.model * glm::vec4((mesh->boundsMin + mesh->boundsMax) * 0.5f, 1.0f));
    // Depth is measured along the view direction from the centre of the bounds, not as straight
    // distance, so items side by side on a plane facing the camera tie.
    item.depth = glm::dot(centre - view_.position, view_.forward);
    items_.push_back(item);
  }
  opaque_.clear();
  transparent_.clear();
  // The two lists point into items_, so they are filled only once it is complete; a later
  // push_back could move the items and leave the pointers dangling. Comparing addresses in the
  // sorts below therefore compares collection order.
  for (Item& item : items_) (item.renderer->material.transparent ? transparent_ : opaque_).push_back(&item);
  // Opaque front to back, so that the depth test spares the shading of what nearer things hide.
  std::sort(opaque_.begin(), opaque_.end(),
            [](const Item* a, const Item* b) { return a->depth < b->depth || (a->depth == b->depth && a < b); });
  // Back to front; ties keep creation order (std::sort, unlike stable_sort, needs no buffer).
  std::sort(transparent_.begin(), transparent_.end(),
            [](const Item* a, const Item* b) { return a->depth > b->depth || (a->depth == b->depth && a < b); });
}

bool SceneRenderer::DrawShadowMap(glm::vec3 lightForward, RenderStats& stats) {
  ShadowFit fit(lightForward);
  for (const Item* item : opaque_) {
    if (item->renderer->material.castShadow)
      fit.AddCaster(item->mesh->boundsMin, item->mesh->boundsMax, item->model);
    else
      fit.AddReceiver(item->mesh->boundsMin, item->mesh->boundsMax, item->model);
  }
  // Transparent items count as receivers even when their material casts shadows, because the depth
  // loop below goes through opaque_ alone.
  for (const Item* item : transparent_) fit.AddReceiver(item->mesh->boundsMin, item->mesh->boundsMax, item->model);
  // Confines the fit to the part of the camera's view within the shadow distance.
  fit.LimitTo(shadowReach_);
  // On false nothing has been bound or cleared yet, and Draw turns shadow lookups off for the
  // frame.
  if (!fit.Result(lightViewProjection_)) return false;

  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, settings_.shadowMapSize, settings_.shadowMapSize);
  glClear(GL_DEPTH_BUFFER_BIT);
  glUseProgram(depth_.id());
  glUniformMatrix4fv(depthViewProjection_, 1, GL_FALSE, glm::value_ptr(lightViewProjection_));
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes stored depths away from the light, more on steep slopes, so that a surface does not
  // shadow itself. It is disabled after the loop because the colour pass must not be shifted.
  glPolygonOffset(2.0f, 4.0f);
  for (const Item* item : opaque_) {
    // Culling uses the light's matrix, not the camera's: a caster out of the camera's sight can
    // still throw a shadow into it.
    if (!item->renderer->material.castShadow ||
        OutsideView(lightViewProjection_, item->model, item->mesh->boundsMin, item->mesh->boundsMax))
      continue;
    glUniformMatrix4fv(depthModel_, 1, GL_FALSE, glm::value_ptr(item->model));
    glBindVertexArray(item->mesh->vao);
    glDrawElements(GL_TRIANGLES, item->mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats.shadowDrawCalls;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  return true;
}

void SceneRenderer::DrawItems(engine::Engine& engine, const std::vector<Item*>& items, RenderStats& stats) {
  for (const Item* item : items) {
    if (OutsideView(view_.viewProjection, item->model, item->mesh->boundsMin, item->mesh->boundsMax)) continue;
    const engine::Material& m = item->renderer->material;
    // The inverse transpose keeps normals perpendicular under uneven scale: with scale (2, 1, 1)
    // the normal (1, 1, 0) becomes (0.5, 1, 0). The shader normalizes the result.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item->model)));
    glUniformMatrix4fv(u_.model, 1, GL_FALSE, glm::value_ptr(item->model));
    glUniformMatrix3fv(u_.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform4fv(u_.color, 1, glm::value_ptr(m.color));
    glUniform1i(u_.unlit, m.unlit ? 1 : 0);
    // Draw leaves unit 1 active after binding the shadow map, so unit 0 is selected before the
    // item's texture is bound; otherwise it would replace the map.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures_.Get(engine.resources(), m.texture));
    glBindVertexArray(item->mesh->vao);
    glDrawElements(GL_TRIANGLES, item->mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
    ++stats.meshesDrawn;
    stats.triangles += item->mesh->indexCount / 3;
  }
}

bool SceneRenderer::Draw(engine::Engine& engine, glm::ivec2 size, RenderStats& stats) {
  const int64_t frame = engine.time().frameCount;
  const engine::Camera* camera = FirstActive<engine::Camera>(engine);
  glViewport(0, 0, size.x, size.y);
  // glClear obeys the depth mask, so writing must be on before either clear of the depth buffer.
  glDepthMask(GL_TRUE);
  if (!camera) {
    glClearColor(0.55f, 0.78f, 0.95f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (frame % 60 == 0) meshes_.Sweep(frame);
    // False tells the caller that view_ was not updated this frame; Renderer then skips the
    // effects but still draws the interface.
    return false;
  }
  view_ = ViewOf(*camera, size);
  // The same camera with its far plane pulled in: a far plane of 100 with a shadow distance of 20
  // gives 20, while a far plane of 10 stays 10.
  shadowReach_ = ViewOf(*camera, size, std::min(camera->farPlane, settings_.shadowDistance)).viewProjection;
  Collect(engine, frame);

  const engine::Light* light = FirstActive<engine::Light>(engine);
  // Without a light the scene is lit from above and in front, as a sunny default.
  const glm::vec3 lightForward = light ? light->transform().Forward() : glm::normalize(glm::vec3(0.3f, -1.0f, 0.5f));
  const glm::vec3 lightColor = light ? light->color * light->intensity : glm::vec3(1.0f);
  const glm::vec3 ambient = light ? light->ambient : glm::vec3(0.45f, 0.47f, 0.52f);

  // Both sides of a triangle are drawn, which is why the lit shader turns the normal towards the
  // camera.
  glDisable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Depth testing on and blending off are set before the shadow pass because both it and the
  // opaque pass depend on them.
  glDisable(GL_BLEND);
  stats.shadowed = DrawShadowMap(lightForward, stats);

  // The shadow pass leaves its own viewport and program behind, so both are set again for the
  // colour pass.
  glViewport(0, 0, size.x, size.y);
  const glm::vec4 clear = camera->clearColor;
  glClearColor(clear.r, clear.g, clear.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  glUseProgram(lit_.id());
  glUniformMatrix4fv(u_.viewProjection, 1, GL_FALSE, glm::value_ptr(view_.viewProjection));
  glUniformMatrix4fv(u_.lightViewProjection, 1, GL_FALSE, glm::value_ptr(lightViewProjection_));
  // Forward is the way the light travels; the shader wants the direction towards the light, hence
  // the minus.
  glUniform3fv(u_.lightDirection, 1, glm::value_ptr(-glm::normalize(lightForward)));
  glUniform3fv(u_.lightColor, 1, glm::value_ptr(lightColor));
  glUniform3fv(u_.ambient, 1, glm::value_ptr(ambient));
  glUniform3fv(u_.cameraPosition, 1, glm::value_ptr(view_.position));
  // When no map was drawn, lightViewProjection_ may hold an earlier frame's matrix; this switch
  // keeps the shader from looking anything up with it.
  glUniform1i(u_.shadowOn, stats.shadowed ? 1 : 0);
  // World size of a texel (the light's x row is 2 / width times a unit vector), and one texel in map units.
  const glm::mat4& lvp = lightViewProjection_;
  const float xScale = glm::length(glm::vec3(lvp[0][0], lvp[1][0], lvp[2][0]));
  // A light view 40 units wide has an x scale of 0.05, so 2 / 0.05 / 2048 gives about 0.02 units
  // per texel. The lower bound prevents a division by zero.
  const float texelWorld = 2.0f / std::max(xScale, 1e-6f) / static_cast<float>(settings_.shadowMapSize);
  glUniform2f(u_.shadowTexel, stats.shadowed ? texelWorld : 0.0f, 1.0f / static_cast<float>(settings_.shadowMapSize));
  glUniform1f(u_.shadowStrength, std::clamp(settings_.shadowStrength, 0.0f, 1.0f));
  // The samplers have different types and must not share a texture unit in one draw, so colour
  // takes unit 0 and the shadow map unit 1.
  glUniform1i(u_.texture, 0);
  glUniform1i(u_.shadowMap, 1);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowDepth_);

  // Opaque items go first so that their depth can hide transparent ones behind them, and their
  // colour is there to blend with.
  DrawItems(engine, opaque_, stats);
  if (!transparent_.empty()) {
    glEnable(GL_BLEND);
    // Alpha has factors of its own so that the target keeps its coverage: 0.5 over 1 gives 0.5 +
    // 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent items are still tested against depth but do not write it, so one never cuts out
    // another that is drawn after it.
    glDepthMask(GL_FALSE);
    DrawItems(engine, transparent_, stats);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glBindVertexArray(0);
  glActiveTexture(GL_TEXTURE1);
  // Releases the map from unit 1, as the next shadow pass renders into it, and then leaves unit 0
  // active for the code that draws next.
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);
  // Sweeping on every 60th frame with the default idle time of 120 frees a mesh roughly 120 to 180
  // frames after its last use.
  if (frame % 60 == 0) meshes_.Sweep(frame);
  return true;
}

}  // namespace platform
