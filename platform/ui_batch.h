#pragma once
// The interface canvases as one stream of quads, in drawing order: canvases by sorting order, each depth first
// in child order. Shapes ("round", "circle"), fills and text edges are worked out per pixel by the UI shader,
// so every element of every canvas goes out in a single draw call.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/screen.h"
#include "platform/text_layout.h"

namespace engine {
class Engine;
class GameObject;
namespace ui {
class Canvas;
class Image;
class Text;
class RectTransform;
}  // namespace ui
}  // namespace engine

namespace platform {

enum class UiKind { Rect = 0, Round = 1, Circle = 2, Picture = 3, Glyph = 4 };

struct UiVertex {
  glm::vec2 position{0.0f};  // pixels, y up
  glm::vec2 uv{0.0f};        // in the picture or glyph atlas
  glm::vec2 local{0.0f};     // pixels from the shape's centre
  glm::vec2 half{0.0f};      // the shape's half size, pixels
  // x: UiKind. Images: y corner radius (pixels), z fill method, w fill amount.
  // Glyphs: y pixels per distance-field step, z outline width (pixels), w extra weight (pixels).
  glm::vec4 params{0.0f};
  uint32_t color = 0xFFFFFFFF;  // RGBA, 8 bits each, red in the lowest byte
};

// Where pictures sit in the renderer's picture atlas.
class PictureSource {
 public:
  virtual ~PictureSource() = default;
  // The atlas rectangle of the picture `name` (u0, v0, u1, v1, top-left first) and its size in pixels;
  // false when there is no such picture.
  virtual bool FindPicture(const std::string& name, glm::vec4& uvRect, glm::ivec2& size) = 0;
};

class UiBatch {
 public:
  // Pressed buttons draw their subtree this much smaller and darker.
  static constexpr float kPressedScale = 0.94f;
  static constexpr float kPressedTint = 0.82f;

  UiBatch();
  void Build(engine::Engine& engine, GlyphAtlas& glyphs, PictureSource& pictures);
  // Four vertices per quad: top-left, top-right, bottom-right, bottom-left.
  const std::vector<UiVertex>& vertices() const { return vertices_; }
  int quadCount() const { return static_cast<int>(vertices_.size() / 4); }

 private:
  struct Look {
    bool pressed = false;
    glm::vec2 centre{0.0f};
    // Set under a RectMask: quads are cut to it.
    bool clipped = false;
    engine::ScreenRect clip;
    engine::ScreenRect Apply(engine::ScreenRect r) const;
    float scale() const { return pressed ? kPressedScale : 1.0f; }
    float tint() const { return pressed ? kPressedTint : 1.0f; }
  };
  void Walk(engine::GameObject& object, Look look);
  void AddImage(const engine::ui::Image& image, const engine::ui::RectTransform& rect, const Look& look);
  void AddText(const engine::ui::Text& text, const engine::ui::RectTransform& rect, const Look& look);
  void AddQuad(const engine::ScreenRect& r, glm::vec4 uv, glm::vec4 params, uint32_t color, const Look& look);

  GlyphAtlas* glyphs_ = nullptr;
  PictureSource* pictures_ = nullptr;
  std::vector<std::pair<engine::ui::Canvas*, size_t>> canvases_;
  std::vector<UiVertex> vertices_;
  TextLayout layout_;
};

// Packs a colour (components 0..1, clamped) as UiVertex::color.
uint32_t PackColor(glm::vec4 color);

}  // namespace platform
