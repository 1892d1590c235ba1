#include "art/built_once.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include <glm/vec4.hpp>

#include "art/desk_models.h"
#include "art/thrower_rig.h"
#include "engine/engine.h"
#include "engine/render/renderables.h"

namespace {

TEST(BuiltOnceTest, BuildsOncePerKeyAndTellsKeysApart) {
  int builds = 0;
  const auto make = [&] {
    ++builds;
    return std::make_shared<int>(builds);
  };
  const auto a = art::BuiltOnce(art::ArtKey("test piece", 1.0f, glm::vec4(1.0f)), make);
  const auto again = art::BuiltOnce(art::ArtKey("test piece", 1.0f, glm::vec4(1.0f)), make);
  const auto other = art::BuiltOnce(art::ArtKey("test piece", 2.0f, glm::vec4(1.0f)), make);
  EXPECT_EQ(a.get(), again.get());
  EXPECT_NE(a.get(), other.get());
  EXPECT_EQ(builds, 2);
  // Vectors count their length: {1, 2} then 3 is not {1} then 2, 3.
  EXPECT_NE(art::ArtKey("v", std::vector<float>{1, 2}, 3.0f), art::ArtKey("v", std::vector<float>{1}, 2.0f, 3.0f));
  // A key asked for as another kind is a programming error, not a silent cast.
  EXPECT_THROW(art::BuiltOnce(art::ArtKey("test piece", 1.0f, glm::vec4(1.0f)), [] { return 3.0; }), std::logic_error);
}

// Scene loads share what the first load built: the same desk and the same rig meshes, never another copy.
TEST(BuiltOnceTest, DesksAndRigsOfOneKindShareTheirMeshes) {
  const art::DeskModel first = art::MakeDesk(art::DeskShape::Flower);
  const art::DeskModel second = art::MakeDesk(art::DeskShape::Flower);
  EXPECT_EQ(first.top.get(), second.top.get());
  EXPECT_EQ(first.hulls, second.hulls);
  EXPECT_NE(art::MakeDesk(art::DeskShape::Round).top.get(), first.top.get());

  engine::Engine engine({});
  const art::CharacterRig one = art::BuildThrowerRig(engine, {}, "One");
  const art::CharacterRig two = art::BuildThrowerRig(engine, {}, "Two");
  EXPECT_EQ(one.body->mesh.get(), two.body->mesh.get());
  art::CharacterLook red;
  red.shirt = {1, 0, 0, 1};
  EXPECT_NE(art::BuildThrowerRig(engine, red, "Red").body->mesh.get(), one.body->mesh.get());
}

}  // namespace
