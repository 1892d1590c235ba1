/*
 * Turns an environment index into scenery: a table gives the colours, and a builder function at
 * the same index appends the shapes. Builders write into two meshes, one lit and one glowing,
 * while BuildEnvironment makes the floor itself and shows all three under a new root. The meshes
 * are kept by index and floor height, so building the same place again reuses the geometry but
 * makes new objects. The table, the builders here and the icon painters share one order and have
 * to be changed together.
 */
#include "art/environments.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "art/built_once.h"
#include "art/mesh_kit.h"
#include "art/mesh_objects.h"
#include "art/scenery_pieces.h"
#include "core/palette.h"
#include "engine/engine.h"
#include "engine/render/primitive_meshes.h"
#include "engine/render/renderables.h"

namespace art {
namespace {

namespace s = scenery;

// ---- The environments: sky, ground and desk tint ----
const EnvironmentInfo kEnvironments[kEnvironmentCount] = {
    {"Office", {0.96f, 0.91f, 0.80f, 1.0f}, {0.62f, 0.68f, 0.82f, 1.0f}, {1.00f, 0.86f, 0.66f, 1.0f}},
    {"Garden", {0.62f, 0.86f, 1.00f, 1.0f}, {0.47f, 0.80f, 0.36f, 1.0f}, {0.98f, 0.80f, 0.58f, 1.0f}},
    {"Beach", {0.45f, 0.82f, 0.98f, 1.0f}, {0.98f, 0.88f, 0.62f, 1.0f}, {0.66f, 0.88f, 1.00f, 1.0f}},
    {"Snow", {0.74f, 0.84f, 0.98f, 1.0f}, {0.93f, 0.96f, 1.00f, 1.0f}, {1.00f, 0.72f, 0.74f, 1.0f}},
    {"NightCity", {0.10f, 0.11f, 0.26f, 1.0f}, {0.28f, 0.28f, 0.40f, 1.0f}, {0.84f, 0.76f, 1.00f, 1.0f}},
};

// The floor's width and depth, units. Scenery keeps out of the play area: the desk, the throwers and the
// cameras' near views (|x| < 12 for z from -12 to 35).
constexpr float kFloorSize = 320.0f;

// What a builder gets: two meshes to append to and the floor height to add to its positions. It
// holds references, so it must not outlive the meshes.
struct Parts {
  engine::Mesh& lit;
  engine::Mesh& glow;
  float y;  // the floor
};

void Office(const Parts& p) {
  const glm::vec4 wall{0.98f, 0.93f, 0.84f, 1.0f}, trim{0.84f, 0.72f, 0.58f, 1.0f};
  // The wall's visible face. The wall box is 1 thick and centred half a unit behind this, and the
  // trim, windows and clock are placed slightly in front of it.
  const float back = -26.0f;
  engine::AppendBox(p.lit, {96.0f, 30.0f, 1.0f}, wall, At({0.0f, p.y + 15.0f, back - 0.5f}));
  engine::AppendBox(p.lit, {96.0f, 1.2f, 0.4f}, trim, At({0.0f, p.y + 0.6f, back + 0.2f}));
  // A soft blue panel along the lower wall, with a rail on top.
  engine::AppendBox(p.lit, {96.0f, 5.0f, 0.2f}, {0.70f, 0.82f, 0.94f, 1.0f}, At({0.0f, p.y + 3.7f, back + 0.1f}));
  // The panel ends 6.2 above the floor and the rail starts at 6.125. It also sticks out further,
  // so it covers the panel's top edge.
  engine::AppendBox(p.lit, {96.0f, 0.35f, 0.45f}, palette::kWhite, At({0.0f, p.y + 6.3f, back + 0.2f}));
  for (float side : {-1.0f, 1.0f}) {
    // Each side wall starts at the back wall and runs to z = 54, past the near limit of the play
    // area at 35. The slightly darker shade keeps the corner readable.
    engine::AppendBox(p.lit, {1.0f, 30.0f, 80.0f}, Shade(wall, 0.94f), At({side * 36.0f, p.y + 15.0f, back + 40.0f}));
    s::Bookshelf(p.lit, {side * 25.0f, p.y, back + 1.0f}, {7.0f, 9.0f, 1.6f}, palette::kWood);
    s::PottedPlant(p.lit, {side * 15.0f, p.y, back + 6.0f}, 4.5f, palette::kTomato);
    s::PottedPlant(p.lit, {side * 30.0f, p.y, -6.0f}, 5.5f, palette::kPlayerBlue);
  }
  for (float x : {-13.0f, 0.0f, 13.0f})
    s::Window(p.lit, p.glow, {x, p.y + 11.0f, back + 0.1f}, 8.0f, 7.0f, palette::kSky);
  // A wall clock over the middle window.
  engine::AppendCylinder(p.glow, 1.6f, 1.6f, 0.2f, 16, palette::kWhite,
                         Pose({0.0f, p.y + 19.5f, back + 0.2f}, {90, 0, 0}));
  // This larger dark disc ends at back + 0.125, behind the white face's front at back + 0.3, so
  // just its outer 0.2 shows, as a rim. The quarter turn about x makes both discs face the room.
  engine::AppendCylinder(p.lit, 1.8f, 1.8f, 0.15f, 16, palette::kInk,
                         Pose({0.0f, p.y + 19.5f, back + 0.05f}, {90, 0, 0}));
  // The hands start on the face's front surface. This long one points up and the short one to the
  // right, so the clock reads three o'clock.
  engine::AppendBox(p.lit, {0.14f, 1.1f, 0.1f}, palette::kInk, At({0.0f, p.y + 19.95f, back + 0.35f}));
  engine::AppendBox(p.lit, {0.8f, 0.14f, 0.1f}, palette::kInk, At({0.35f, p.y + 19.5f, back + 0.35f}));
  // A water cooler and a filing cabinet by the side walls.
  engine::AppendBox(p.lit, {1.8f, 3.4f, 1.8f}, palette::kWhite, At({-22.0f, p.y + 1.7f, -16.0f}));
  // The bottle is 1.8 high and centred at 4.3, so it stands on the cooler's top at 3.4. It goes
  // into the glow mesh and is drawn unlit.
  engine::AppendCylinder(p.glow, 0.7f, 0.7f, 1.8f, 8, palette::kCyan, At({-22.0f, p.y + 4.3f, -16.0f}));
  AppendChamferBox(p.lit, {3.0f, 5.0f, 2.4f}, 0.1f, palette::kSteel, At({22.0f, p.y + 2.5f, -17.0f}));
}

void Garden(const Parts& p) {
  const glm::vec4 greens[] = {{0.30f, 0.72f, 0.32f, 1.0f}, {0.40f, 0.78f, 0.30f, 1.0f}, {0.22f, 0.62f, 0.34f, 1.0f}};
  // Positions are written with y = 0 and the floor height is added on use. When moving or adding
  // pieces, keep them out of the play area given above kFloorSize.
  const glm::vec3 trees[] = {{-26, 0, -24}, {-14, 0, -30}, {4, 0, -34},  {18, 0, -28}, {30, 0, -20},
                             {-32, 0, -6},  {32, 0, 2},    {-30, 0, 14}, {28, 0, 18}};
  // Height and green both cycle by three, giving 9, 11 and 13 units, so trees of one height also
  // share a colour.
  for (size_t i = 0; i < std::size(trees); ++i)
    s::Tree(p.lit, trees[i] + glm::vec3(0, p.y, 0), 9.0f + 2.0f * static_cast<float>(i % 3), greens[i % 3]);
  const glm::vec3 bushes[] = {{-20, 0, -18}, {-8, 0, -22}, {10, 0, -21}, {22, 0, -14}, {-22, 0, 4}, {21, 0, 8}};
  // The shift by one starts the bushes on a different green from the trees.
  for (size_t i = 0; i < std::size(bushes); ++i)
    s::Bush(p.lit, bushes[i] + glm::vec3(0, p.y, 0), 1.6f, greens[(i + 1) % 3]);
  const glm::vec4 petals[] = {palette::kPink, palette::kWhite, palette::kLemon, palette::kTomato};
  const glm::vec3 flowers[] = {{-16, 0, -14}, {-4, 0, -17}, {7, 0, -16}, {16, 0, -12}, {-18, 0, 10}, {17, 0, 12}};
  for (size_t i = 0; i < std::size(flowers); ++i) s::Flowers(p.lit, flowers[i] + glm::vec3(0, p.y, 0), petals[i % 4]);
  s::Fence(p.lit, {-30.0f, p.y, -38.0f}, 67);
  // Low rolling hills far behind.
  for (int i = 0; i < 6; ++i)
    engine::AppendSphere(
        p.lit, 1.0f, 1, Mix(greens[i % 3], palette::kSky, 0.25f),
        Pose({-100.0f + 40.0f * static_cast<float>(i), p.y - 2.0f, -140.0f - 15.0f * static_cast<float>(i % 2)},
             {0.0f, 20.0f * static_cast<float>(i), 0.0f}, {34.0f, 8.0f + 3.0f * static_cast<float>(i % 3), 22.0f}));
  // The sun belongs in the glow mesh: as lit scenery it would be shaded like the hills.
  engine::AppendSphere(p.glow, 7.0f, 1, palette::kLemon, At({45.0f, p.y + 55.0f, -150.0f}));
}

void Beach(const Parts& p) {
  const glm::vec4 sea{0.20f, 0.72f, 0.86f, 1.0f};
  // The water covers z from -190 to -30 and its top is 0.12 above the floor; level with the floor,
  // the two surfaces would flicker.
  engine::AppendBox(p.lit, {kFloorSize, 0.2f, 160.0f}, sea, At({0.0f, p.y + 0.02f, -110.0f}));
  // The foam strip straddles the shoreline at z = -30 and rises to 0.15, just over the water's
  // 0.12, so it stays visible on both sides.
  engine::AppendBox(p.lit, {kFloorSize, 0.24f, 1.2f}, palette::kWhite, At({0.0f, p.y + 0.03f, -30.5f}));
  const glm::vec3 palms[] = {{-24, 0, -18}, {-30, 0, 2}, {25, 0, -20}, {31, 0, 6}, {-20, 0, 18}, {22, 0, 22}};
  // Heights cycle through 10, 11 and 12, and the side of the desk a palm stands on picks its
  // angle.
  for (size_t i = 0; i < std::size(palms); ++i)
    s::Palm(p.lit, palms[i] + glm::vec3(0, p.y, 0), 10.0f + static_cast<float>(i % 3), palms[i].x < 0 ? 10.0f : 170.0f,
            18.0f);
  s::BeachUmbrella(p.lit, {-15.0f, p.y, -20.0f}, 5.0f, palette::kTomato, palette::kWhite);
  s::BeachUmbrella(p.lit, {14.0f, p.y, -24.0f}, 5.0f, palette::kPlayerBlue, palette::kLemon);
  // A beach ball and towels.
  engine::AppendSphere(p.lit, 0.9f, 1, palette::kLemon, At({-9.0f, p.y + 0.9f, -17.0f}));
  engine::AppendBox(p.lit, {3.0f, 0.1f, 5.0f}, palette::kPink, Pose({-15.0f, p.y + 0.05f, -15.0f}, {0, 20, 0}));
  engine::AppendBox(p.lit, {3.0f, 0.1f, 5.0f}, palette::kTeal, Pose({11.0f, p.y + 0.05f, -18.0f}, {0, -15, 0}));
  s::Rock(p.lit, {27.0f, p.y, -27.0f}, 3.0f, palette::kSteel);
  s::Rock(p.lit, {-28.0f, p.y, -28.0f}, 2.2f, palette::kSteel);
  engine::AppendSphere(p.glow, 8.0f, 1, palette::kLemon, At({-40.0f, p.y + 45.0f, -160.0f}));
}

void Snow(const Parts& p) {
  const glm::vec3 pines[] = {{-26, 0, -22}, {-16, 0, -30}, {-4, 0, -36}, {9, 0, -31}, {20, 0, -26},  {30, 0, -16},
                             {-31, 0, -4},  {32, 0, 4},    {-28, 0, 16}, {27, 0, 20}, {-38, 0, -34}, {38, 0, -36}};
  // Heights cycle through 10, 13 and 16 units.
  for (size_t i = 0; i < std::size(pines); ++i)
    s::Pine(p.lit, pines[i] + glm::vec3(0, p.y, 0), 10.0f + 3.0f * static_cast<float>(i % 3), true);
  s::Snowman(p.lit, {-16.0f, p.y, -16.0f}, 5.5f, 20.0f);
  s::Snowman(p.lit, {17.0f, p.y, -12.0f}, 4.5f, -25.0f);
  s::Rock(p.lit, {-20.0f, p.y, 6.0f}, 1.6f, palette::kSteel);
  s::Rock(p.lit, {20.0f, p.y, -4.0f}, 1.3f, palette::kSteel);
  const glm::vec4 stone{0.62f, 0.66f, 0.80f, 1.0f};
  // Five peaks from x = -90 to 90, every second one 20 further back and with heights of 34, 44 and
  // 54 in turn, so the ridge doesn't look like a row.
  for (int i = 0; i < 5; ++i)
    s::Mountain(p.lit, {-90.0f + 45.0f * static_cast<float>(i), p.y, -120.0f - 20.0f * static_cast<float>(i % 2)},
                34.0f + 10.0f * static_cast<float>(i % 3), 30.0f, stone, true);
  // A pale winter sun low over the peaks.
  engine::AppendSphere(p.glow, 7.0f, 1, {1.0f, 0.95f, 0.82f, 1.0f}, At({35.0f, p.y + 40.0f, -170.0f}));
}

void NightCity(const Parts& p) {
  const glm::vec4 blocks[] = {{0.26f, 0.28f, 0.50f, 1.0f}, {0.34f, 0.30f, 0.56f, 1.0f}, {0.22f, 0.34f, 0.52f, 1.0f}};
  // x and z place a building on the floor; w, h and d are its width, height and depth, reordered
  // from the position when passed on.
  struct Block {
    float x, z, w, h, d;
  };
  // The two tallest, 44 and 46 high, stand furthest back, where they show above the nearer row.
  // The whole skyline stays behind z = -60.
  const Block skyline[] = {{-40, -62, 12, 20, 8}, {-26, -70, 11, 30, 8},  {-12, -64, 10, 17, 8}, {2, -76, 13, 36, 9},
                           {16, -66, 11, 22, 8},  {30, -72, 12, 31, 8},   {44, -63, 11, 19, 8},  {-56, -80, 14, 26, 10},
                           {58, -82, 14, 28, 10}, {-34, -96, 16, 44, 10}, {34, -98, 16, 46, 10}};
  for (size_t i = 0; i < std::size(skyline); ++i) {
    const Block& b = skyline[i];
    // Colours repeat every three buildings, but the index passed last differs for each one.
    s::Building(p.lit, p.glow, {b.x, p.y, b.z}, {b.w, b.h, b.d}, blocks[i % 3], static_cast<int>(i));
  }
  for (float side : {-1.0f, 1.0f})
    for (float z : {-20.0f, -4.0f, 12.0f}) s::StreetLamp(p.lit, p.glow, {side * 18.0f, p.y, z}, 7.0f);
  // A pavement kerb along the plaza's back.
  engine::AppendBox(p.lit, {kFloorSize, 0.4f, 2.0f}, Shade(blocks[0], 1.4f), At({0.0f, p.y + 0.2f, -30.0f}));
  engine::AppendSphere(p.glow, 6.0f, 1, {0.98f, 0.96f, 0.84f, 1.0f}, At({-30.0f, p.y + 60.0f, -140.0f}));
  // Sines of the index scatter the stars in a fixed pattern. They are 10 apart in x and between 50
  // and 75 above the floor: star 1 is at x = -110, about 60.7 up.
  for (int i = 0; i < 24; ++i) {
    const float x = -120.0f + 10.0f * static_cast<float>(i);
    const float y = 50.0f + 25.0f * std::fabs(std::sin(static_cast<float>(i) * 2.7f));
    engine::AppendSphere(p.glow, 0.5f, 0, palette::kWhite, At({x, p.y + y, -160.0f + 6.0f * std::sin(i * 1.3f)}));
  }
}

using Builder = void (*)(const Parts&);
// Same order as kEnvironments; swapping entries in one list alone would put one place's scenery
// under another's sky.
constexpr Builder kBuilders[kEnvironmentCount] = {Office, Garden, Beach, Snow, NightCity};


}  // namespace

// Out-of-range indices give the nearest entry: -1 gives the office and 9 the night city. The
// reference points into the static table, so callers may keep it.
const EnvironmentInfo& Environment(int index) { return kEnvironments[std::clamp(index, 0, kEnvironmentCount - 1)]; }

// The index is used as given, without clamping, so a value out of range makes a path that
// RegisterEnvironmentIcons doesn't register.
std::string EnvironmentIconPath(int index) { return kEnvironmentIconPrefix + std::to_string(index); }

EnvironmentModel BuildEnvironment(engine::Engine& engine, int index, engine::Transform* parent, float floorY) {
  // Clamped first because the table, the builders, the mesh key and the icon path all use the
  // index directly below.
  index = std::clamp(index, 0, kEnvironmentCount - 1);
  const EnvironmentInfo& info = kEnvironments[index];
  EnvironmentModel model;
  model.sky = info.sky;
  model.deskTint = info.deskTint;
  model.iconPath = EnvironmentIconPath(index);
  model.root = &engine.CreateObject(info.name, parent);
  auto& root = model.root->transform();

  // Floor, lit scenery and glowing scenery.
  using Meshes = std::array<std::shared_ptr<engine::Mesh>, 3>;
  // Builders bake the floor height into the vertices, so it belongs in the key beside the index;
  // without it, a second floor height would get scenery at the first one's level.
  const Meshes meshes = BuiltOnce(ArtKey("environment", index, floorY), [&] {
    Meshes made{NewMesh(), NewMesh(), NewMesh()};
    // The slab is 0.2 thick and centred 0.1 down, so its top lies exactly at floorY, where the
    // scenery stands.
    engine::AppendBox(*made[0], {kFloorSize, 0.2f, kFloorSize}, info.ground, At({0.0f, floorY - 0.1f, 0.0f}));
    // The slots matter: 1 is lit and 2 is glowing, matching the names unpacked after the build.
    kBuilders[index]({*made[1], *made[2], floorY});
    made[1]->Touch();
    made[2]->Touch();
    return made;
  });
  const auto& [floor, lit, glow] = meshes;
  // The floor lies beneath the scenery and has nothing to shade, so it is left out of shadow
  // casting.
  ShowMesh(engine, "Floor", root, floor).material.castShadow = false;
  ShowMesh(engine, "Scenery", root, lit);
  auto& shine = ShowMesh(engine, "Glow", root, glow);
  // Unlit keeps windows, lamps and the sun at full colour whatever the light, and a light source
  // shouldn't cast a shadow of its own.
  shine.material.unlit = true;
  shine.material.castShadow = false;
  return model;
}

void RegisterEnvironmentIcons(engine::Resources& resources) {
  // The index is captured by value, so each callback keeps its own number even if it runs after
  // the loop has ended.
  for (int i = 0; i < kEnvironmentCount; ++i)
    resources.RegisterPicture(EnvironmentIconPath(i), [i] { return PaintEnvironmentIcon(i); });
}

}  // namespace art
