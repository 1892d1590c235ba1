#pragma once
// The 3D effects as one stream of quads for one draw call: particles (soft dots facing the camera), trails
// and lines (ribbons turned towards the camera), sprites (pictures or plain quads) and 3D texts (glyphs from
// the interface font). Sorted by sorting layer, then order, then back to front.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/scene_view.h"
#include "platform/text_layout.h"
#include "platform/ui_batch.h"

namespace engine {
class Component;
class Engine;
class LineRenderer;
class ParticleEffect;
class SpriteRenderer;
class TextMesh;
class TrailRenderer;
}  // namespace engine

namespace platform {

enum class EffectKind { Dot = 0, Flat = 1, Picture = 2, Glyph = 3 };

struct EffectVertex {
  glm::vec3 position{0.0f};  // world
  glm::vec2 uv{0.0f};        // in the quad (dots) or in an atlas
  float kind = 0.0f;         // EffectKind
  uint32_t color = 0xFFFFFFFF;  // RGBA, red in the lowest byte
};

class EffectsBatch {
 public:
  // Sorting layers from the bottom up; layers not named here draw above them all.
  std::vector<std::string> sortingLayers{"Default"};

  EffectsBatch();
  void Build(engine::Engine& engine, const SceneView& view, GlyphAtlas& glyphs, PictureSource& pictures);
  // Four vertices per quad: top-left, top-right, bottom-right, bottom-left.
  const std::vector<EffectVertex>& vertices() const { return vertices_; }
  int quadCount() const { return static_cast<int>(vertices_.size() / 4); }

 private:
  enum class Type { Particles, Trail, Line, Sprite, Text };
  struct Item {
    const engine::Component* component;
    Type type;
    int layer;
    int order;
    float depth;
    int sequence;
  };
  struct RibbonPoint {
    glm::vec3 position;
    float width;
    glm::vec4 color;
  };
  int LayerRank(const std::string& layer) const;
  void AddParticles(const engine::ParticleEffect& effect);
  void AddTrail(const engine::TrailRenderer& trail);
  void AddLine(const engine::LineRenderer& line);
  void AddSprite(const engine::SpriteRenderer& sprite);
  void AddText(const engine::TextMesh& text);
  void AddRibbon();
  void AddQuad(const glm::vec3 (&corners)[4], glm::vec4 uv, EffectKind kind, const uint32_t (&colors)[4]);
  void AddQuad(const glm::vec3 (&corners)[4], glm::vec4 uv, EffectKind kind, uint32_t color) {
    AddQuad(corners, uv, kind, {color, color, color, color});
  }

  const SceneView* view_ = nullptr;
  GlyphAtlas* glyphs_ = nullptr;
  PictureSource* pictures_ = nullptr;
  std::vector<Item> items_;
  std::vector<RibbonPoint> ribbon_;
  std::vector<EffectVertex> vertices_;
  TextLayout layout_;
};

}  // namespace platform
