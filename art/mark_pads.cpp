/*
 * Builds a mark pad as a small object tree: a root with the pad's mesh under it and a text
 * floating above. BuildMarkPad gets the mesh from MakeMarkPadMesh, which takes one outline from
 * ShapeOutline and stacks three prisms from it: a dark, wider foot, the coloured body and a
 * lighter, narrower plate. The mesh depends on look and size alone, while the text is set on each
 * object.
 */
#include "art/mark_pads.h"

#include <algorithm>

#include "art/built_once.h"
#include "art/mesh_kit.h"
#include "core/palette.h"
#include "engine/effects/text_mesh.h"
#include "engine/engine.h"
#include "engine/render/renderables.h"

namespace art {
namespace {

// The index is the variant, so reordering the rows changes which look a variant gets.
const PadLook kLooks[kMarkPadVariantCount] = {
    {PadShape::Round, palette::kGreen},    {PadShape::Square, palette::kPlayerBlue},
    {PadShape::Hexagon, palette::kPurple}, {PadShape::Diamond, palette::kOrange},
    {PadShape::Octagon, palette::kBerry},  {PadShape::Triangle, palette::kTeal},
    {PadShape::Star, palette::kGold},
};

// Shares of the pad's radius and height.
struct PadParts {
  // For the default radius of 0.8 the plate sits 0.176 units in from the edge and the foot reaches
  // 0.048 beyond it.
  float plateInset = 0.22f;  // the light plate on top, in from the edge
  float plateRise = 0.04f;   // units the plate stands proud
  float footInset = -0.06f;  // the darker foot sticks out this much
  float footHeight = 0.35f;  // share of the height
};
constexpr PadParts kParts;

Outline ShapeOutline(PadShape shape, float r) {
  switch (shape) {
    case PadShape::Round:
      return RegularOutline(24, r, r);
    case PadShape::Square:
      return RoundedRectangleOutline(r * 1.7f, r * 1.7f, r * 0.25f, 3);
    case PadShape::Hexagon:
      return RegularOutline(6, r, r, 0.0f);
    case PadShape::Diamond:
      return RegularOutline(4, r * 1.05f, r * 1.05f, 90.0f);
    case PadShape::Octagon:
      return RegularOutline(8, r, r, 22.5f);
    case PadShape::Triangle:
      return RegularOutline(3, r * 1.15f, r * 1.15f, 90.0f);
    case PadShape::Star:
      return StarOutline(5, r * 1.1f, r * 0.6f);
  }
  // Reached only by a value outside the enum; AppendPrism adds nothing for an outline without
  // points.
  return {};
}

}  // namespace

const PadLook& MarkPadLook(int variant) { return kLooks[std::clamp(variant, 0, kMarkPadVariantCount - 1)]; }

// Every pad of one look and size shares its mesh.
static_assert(sizeof(PadLook) == sizeof(PadShape) + sizeof(glm::vec4) && sizeof(PadSize) == 4 * sizeof(float),
              "no padding in keys");
std::shared_ptr<engine::Mesh> MakeMarkPadMesh(const PadLook& look, const PadSize& size) {
  // The key must hold whatever varies the mesh: a new parameter read in the lambda has to join it,
  // or different pads would share one key.
  return BuiltOnce(ArtKey("mark pad", look, size), [&] {
    auto mesh = NewMesh();
    const Outline edge = ShapeOutline(look.shape, size.radius);
    const float h = size.height, foot = h * kParts.footHeight;
    const glm::vec4 dark = Shade(look.color, 0.7f);
    AppendPrism(*mesh, InsetOutline(edge, kParts.footInset * size.radius), 0.0f, foot, dark, dark, dark);
    AppendPrism(*mesh, edge, foot, h - kParts.plateRise, look.color, Shade(look.color, 0.88f), dark);
    const Outline plate = InsetOutline(edge, kParts.plateInset * size.radius);
    // The plate starts 0.01 below the body's top, which hides its underside inside the body. At
    // height 0.3 the foot spans 0 to 0.105, the body 0.105 to 0.26 and the plate 0.25 to 0.3.
    AppendPrism(*mesh, plate, h - kParts.plateRise - 0.01f, h, Mix(look.color, palette::kWhite, 0.7f),
                Mix(look.color, palette::kWhite, 0.4f), look.color);
    return mesh;
  });
}

MarkPadObject BuildMarkPad(engine::Engine& engine, const PadLook& look, std::string label, std::string name,
                           engine::Transform* parent, const PadSize& size) {
  MarkPadObject pad;
  pad.root = &engine.CreateObject(std::move(name), parent);
  auto& body = engine.CreateObject("Pad", &pad.root->transform());
  pad.pad = &body.AddComponent<engine::MeshRenderer>();
  pad.pad->mesh = MakeMarkPadMesh(look, size);
  auto& text = engine.CreateObject("Label", &pad.root->transform());
  // Measured from the desk, not from the pad's top: 0.3 + 0.45 puts the default label at 0.75.
  text.transform().SetLocalPosition({0.0f, size.height + size.labelLift, 0.0f});
  pad.label = &text.AddComponent<engine::TextMesh>();
  pad.label->text = std::move(label);
  // Dark ink reads on the light pad tops and on light desks alike.
  pad.label->color = palette::kInk;
  pad.label->characterSize = size.labelSize;
  pad.label->faceCamera = true;
  return pad;
}

}  // namespace art
