#pragma once
// Mark adder pads: a coloured pad on the desk, its top at `height`, showing its mark as a 3D text that
// faces the camera above it. Seven looks, one per variant; the marks themselves are the scene's values.
#include <memory>
#include <string>

#include <glm/vec4.hpp>

#include "engine/render/mesh.h"

namespace engine {
class Engine;
class GameObject;
class MeshRenderer;
class TextMesh;
class Transform;
}  // namespace engine

namespace art {

enum class PadShape { Round, Square, Hexagon, Diamond, Octagon, Triangle, Star };

struct PadLook {
  PadShape shape;
  glm::vec4 color;
};

constexpr int kMarkPadVariantCount = 7;
// Variant 0 to 6 (clamped): distinct shapes and colours.
const PadLook& MarkPadLook(int variant);

struct PadSize {
  float radius = 0.8f;      // outer, units
  float height = 0.3f;      // the top, where a dart stands
  float labelSize = 0.55f;  // line height of the mark
  float labelLift = 0.45f;  // the label's centre above the top
};

std::shared_ptr<engine::Mesh> MakeMarkPadMesh(const PadLook& look, const PadSize& size = {});

struct MarkPadObject {
  engine::GameObject* root = nullptr;
  engine::MeshRenderer* pad = nullptr;  // child "Pad"
  engine::TextMesh* label = nullptr;    // child "Label"
};
// A pad named `name` showing `label` (for instance "x2" or "+50"), under `parent`.
MarkPadObject BuildMarkPad(engine::Engine& engine, const PadLook& look, std::string label, std::string name,
                           engine::Transform* parent = nullptr, const PadSize& size = {});

}  // namespace art
