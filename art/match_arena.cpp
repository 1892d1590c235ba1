/*
 * Builds the hall around the desk from a layout of sizes and a fixed set of colours. ArenaMeshes
 * makes five meshes, with AppendStands filling the last two: lit steps and walls, and the banners
 * and lamps that glow. BuildMatchArena shows them under one root, turns the stands so that their
 * rows climb away from the desk, and adds an empty marker object on each step for the crowd. The
 * sky colour and desk tint are only handed back in the model, for the caller to apply. The
 * spectator functions share one table of looks, so an index means the same person in both.
 */
#include "art/match_arena.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "art/built_once.h"
#include "art/mesh_kit.h"
#include "art/mesh_objects.h"
#include "core/palette.h"
#include "engine/engine.h"
#include "engine/render/primitive_meshes.h"
#include "engine/render/renderables.h"

namespace art {
namespace {

// ---- Colours and sizes of the hall ----
struct ArenaLook {
  glm::vec4 sky{0.12f, 0.14f, 0.28f, 1.0f};
  glm::vec4 deskTint{0.62f, 0.85f, 1.00f, 1.0f};
  glm::vec4 floor{0.24f, 0.28f, 0.44f, 1.0f};
  glm::vec4 stage{0.88f, 0.22f, 0.30f, 1.0f};
  glm::vec4 stageEdge = palette::kGold;
  glm::vec4 step{0.40f, 0.45f, 0.64f, 1.0f};
  glm::vec4 stepAlt{0.34f, 0.38f, 0.56f, 1.0f};
  glm::vec4 trim = palette::kGold;
  glm::vec4 wall{0.16f, 0.18f, 0.34f, 1.0f};
  glm::vec4 seats[2] = {{0.86f, 0.30f, 0.36f, 1.0f}, {0.22f, 0.48f, 0.90f, 1.0f}};
  glm::vec4 banners[4] = {palette::kPlayerBlue, palette::kTomato, palette::kGold, palette::kGreen};
  float floorSize = 240.0f;
  float boardHeight = 1.3f;
  float boardWidth = 9.0f;
  // Counted from the top step, not from the floor: four rows of 1.8 give a back wall 7.2 + 9 =
  // 16.2 high.
  float wallHeight = 9.0f;
};
const ArenaLook kLook;

const CharacterLook kSpectators[kSpectatorLookCount] = {
    {palette::kTomato, palette::kSkinMedium, palette::kDenim, palette::kHairBlack, HairStyle::Short, Hat::Cap,
     palette::kWhite},
    {palette::kLemon, palette::kSkinDeep, palette::kCharcoal, palette::kHairBlack, HairStyle::Bun, Hat::None,
     palette::kWhite},
    {palette::kTeal, palette::kSkinLight, palette::kNavy, palette::kHairBlond, HairStyle::Bob, Hat::Beanie,
     palette::kPink},
};


// In the stands' space: rows climbing along +z from the front edge at z = 0.
void AppendStands(engine::Mesh& lit, engine::Mesh& glow, const ArenaLayout& l) {
  const ArenaLook& k = kLook;
  for (int i = 0; i < l.rows; ++i) {
    // Each step is a solid block from the floor up to its top, so no gap shows under the higher
    // rows. By default the tops are at 1.8, 3.6, 5.4 and 7.2 and the middles at z = 1.6, 4.8, 8
    // and 11.2.
    const float top = l.rowRise * static_cast<float>(i + 1);
    const float z = l.rowDepth * (static_cast<float>(i) + 0.5f);
    engine::AppendBox(lit, {l.width, top, l.rowDepth}, i % 2 ? k.stepAlt : k.step, At({0.0f, top * 0.5f, z}));
    // The trim runs along the front edge and stands 0.1 above the step, so its top does not
    // coincide with the step's.
    engine::AppendBox(lit, {l.width, 0.14f, 0.3f}, k.trim, At({0.0f, top + 0.03f, z - l.rowDepth * 0.5f + 0.15f}));
    // A bench along the back of the step, behind where the spectators stand.
    AppendChamferBox(lit, {l.width - 2.0f, 0.6f, 0.8f}, 0.1f, k.seats[i % 2],
                     At({0.0f, top + 0.3f, z + l.rowDepth * 0.3f}));
  }
  const float depth = l.rowDepth * static_cast<float>(l.rows);
  const float height = l.rowRise * static_cast<float>(l.rows) + k.wallHeight;
  // The back wall is 4 wider than the rows because the side walls, each 2 thick, stand outside
  // them; its ends line up with their outer faces.
  engine::AppendBox(lit, {l.width + 4.0f, height, 1.0f}, k.wall, At({0.0f, height * 0.5f, depth + 0.5f}));
  for (float side : {-1.0f, 1.0f})
    engine::AppendBox(lit, {2.0f, height * 0.7f, depth + 1.0f}, k.wall,
                      At({side * (l.width * 0.5f + 1.0f), height * 0.35f, depth * 0.5f}));
  // Banners on the back wall and a row of lamps along its top, lit from within.
  const int banners = 8;
  for (int i = 0; i < banners; ++i) {
    // Centres the banners in eight equal shares of the width: for 104 they run from x = -45.5 to
    // 45.5, 13 apart, each 9.1 wide.
    const float x = l.width * ((static_cast<float>(i) + 0.5f) / banners - 0.5f);
    engine::AppendBox(glow, {l.width / banners * 0.7f, 3.0f, 0.1f}, k.banners[i % 4],
                      At({x, l.rowRise * l.rows + 3.5f, depth - 0.05f}));
    engine::AppendSphere(glow, 0.6f, 1, palette::kCream, At({x, height - 0.8f, depth - 0.4f}));
  }
}

// The arena's meshes, in the arena's space (the stands' in the stands' own).
std::array<std::shared_ptr<engine::Mesh>, 5> ArenaMeshes(const ArenaLayout& layout) {
  const ArenaLook& k = kLook;
  auto floor = NewMesh();
  // The box is centred, so lowering it by half its thickness puts the floor's top exactly at
  // floorY.
  engine::AppendBox(*floor, {k.floorSize, 0.2f, k.floorSize}, k.floor, At({0.0f, layout.floorY - 0.1f, 0.0f}));
  auto stage = NewMesh();
  engine::AppendCylinder(*stage, layout.stageRadius + 0.4f, layout.stageRadius + 0.4f, 0.1f, 48, k.stageEdge,
                         At({0.0f, layout.floorY + 0.05f, 0.0f}));
  // The red disc is 0.4 smaller in radius and rises 0.04 above the gold one, which leaves a gold
  // rim and keeps the two tops from coinciding.
  engine::AppendCylinder(*stage, layout.stageRadius, layout.stageRadius, 0.14f, 48, k.stage,
                         At({0.0f, layout.floorY + 0.07f, 0.0f}));
  // Advert boards in a row before the stands.
  auto boards = NewMesh();
  // Only whole boards are placed, centred on x = 0: a width of 104 gives 11, from x = -45 to 45. A
  // width under 9 gives none.
  const int count = static_cast<int>(layout.width / k.boardWidth);
  for (int i = 0; i < count; ++i) {
    const float x = k.boardWidth * (static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f);
    AppendChamferBox(*boards, {k.boardWidth - 0.3f, k.boardHeight, 0.3f}, 0.06f, k.banners[i % 4],
                     At({x, layout.floorY + k.boardHeight * 0.5f, -layout.standsDistance + 2.0f}));
  }
  auto lit = NewMesh(), glow = NewMesh();
  AppendStands(*lit, *glow, layout);
  // The order must match the structured binding in BuildMatchArena; all five have one type, so a
  // swap would still compile.
  return {floor, stage, boards, lit, glow};
}

}  // namespace

ArenaModel BuildMatchArena(engine::Engine& engine, engine::Transform* parent, const ArenaLayout& layout) {
  const ArenaLook& k = kLook;
  ArenaModel arena;
  arena.sky = k.sky;
  arena.deskTint = k.deskTint;
  arena.root = &engine.CreateObject("MatchArena", parent);
  auto& root = arena.root->transform();

  // Floor, stage, advert boards, lit steps and their lights.
  static_assert(sizeof(ArenaLayout) == 7 * sizeof(float), "no padding in keys");
  using Meshes = std::array<std::shared_ptr<engine::Mesh>, 5>;
  // The layout is the whole key, as ArenaMeshes reads nothing else that varies. The scene objects
  // below are made anew on each call.
  const Meshes meshes = BuiltOnce(ArtKey("arena", layout), [&] { return ArenaMeshes(layout); });
  const auto& [floor, stage, boards, lit, glow] = meshes;
  ShowMesh(engine, "Floor", root, floor).material.castShadow = false;
  ShowMesh(engine, "Stage", root, stage).material.castShadow = false;
  auto& boardRenderer = ShowMesh(engine, "Boards", root, boards);
  boardRenderer.material.unlit = true;

  auto& stands = engine.CreateObject("Stands", &root);
  stands.transform().SetLocalPosition({0.0f, layout.floorY, -layout.standsDistance});
  // The half turn maps a stands point (x, y, z) to (-x, floorY + y, -standsDistance - z) in the
  // arena. The first step's middle, (0, 1.8, 1.6), lands at (0, -1.7, -25.6).
  stands.transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
  arena.stands = &stands;
  ShowMesh(engine, "Steps", stands.transform(), lit);
  auto& glowRenderer = ShowMesh(engine, "Lights", stands.transform(), glow);
  glowRenderer.material.unlit = true;
  glowRenderer.material.castShadow = false;

  auto& steps = engine.CreateObject("StepPositions", &stands.transform());
  arena.stepPositions = &steps;
  for (int i = 0; i < layout.rows; ++i) {
    auto& step = engine.CreateObject("Step" + std::to_string(i), &steps.transform());
    // The same height and depth formulas as in AppendStands; change both together, or the crowd
    // floats above the steps or sinks into them.
    step.transform().SetLocalPosition(
        {0.0f, layout.rowRise * static_cast<float>(i + 1), layout.rowDepth * (static_cast<float>(i) + 0.5f)});
  }
  return arena;
}


// An index out of range takes the nearest look: -1 gives the first and 7 the last.
const CharacterLook& SpectatorLook(int index) { return kSpectators[std::clamp(index, 0, kSpectatorLookCount - 1)]; }

std::vector<CharacterRig> BuildSpectatorLooks(engine::Engine& engine, engine::Transform& parent) {
  std::vector<CharacterRig> rigs;
  for (int i = 0; i < kSpectatorLookCount; ++i) {
    rigs.push_back(BuildSpectatorRig(engine, kSpectators[i], "Look" + std::to_string(i), &parent));
    // Each look is switched off once built, so the caller has to activate the one it wants to see.
    rigs.back().root->SetActive(false);
  }
  return rigs;
}

}  // namespace art
