// Physics layers by name and the masks built from them.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/physics/layer_mask.h"

namespace engine {
namespace {

// Each row is checked in both directions, so a changed name or number fails here.
TEST(PhysicsLayerMaskTest, NamesTheGamesLayers) {
  const struct {
    const char* name;
    int layer;
  } layers[] = {{"Default", 0}, {"Desk", 1}, {"Dart", 2}, {"MarkAdder", 3}, {"Trap", 4}, {"UI", 5}};
  for (const auto& l : layers) {
    EXPECT_EQ(LayerMask::NameToLayer(l.name), l.layer);
    EXPECT_EQ(LayerMask::LayerToName(l.layer), l.name);
  }
  EXPECT_EQ(LayerMask::NameToLayer("desk"), -1);  // names are case-sensitive
  EXPECT_EQ(LayerMask::NameToLayer(""), -1);
  // 31 is the top bit of a 32-bit mask and 32 is past it. Neither throws here, while SetLayerName
  // refuses 32.
  EXPECT_EQ(LayerMask::LayerToName(31), "");
  EXPECT_EQ(LayerMask::LayerToName(32), "");
}

TEST(PhysicsLayerMaskTest, MasksHoldTheBitsOfTheNamedLayers) {
  // Desk is layer 1 and Dart layer 2, so the bits 2 and 4 give 6, which is 0b110.
  EXPECT_EQ(LayerMask::GetMask({"Desk", "Dart"}), 0b110u);
  EXPECT_EQ(LayerMask::GetMask({"Trap"}), LayerMask::Bit(LayerMask::kTrap));
  // Bits are merged, not added: naming Default twice still gives 1, not 2.
  EXPECT_EQ(LayerMask::GetMask({"Default", "Default"}), 1u);
  EXPECT_EQ(LayerMask::GetMask({}), 0u);
  // One unknown name fails the whole call, where NameToLayer would give -1.
  EXPECT_THROW(LayerMask::GetMask({"Desk", "Dartz"}), std::invalid_argument);
}

TEST(PhysicsLayerMaskTest, FreeLayersCanBeNamedButBuiltInOnesCannot) {
  LayerMask::SetLayerName(9, "Pendant");
  EXPECT_EQ(LayerMask::NameToLayer("Pendant"), 9);
  EXPECT_EQ(LayerMask::GetMask({"Pendant"}), 1u << 9);
  EXPECT_THROW(LayerMask::SetLayerName(1, "Table"), std::invalid_argument);
  EXPECT_THROW(LayerMask::SetLayerName(32, "Beyond"), std::invalid_argument);
  EXPECT_THROW(LayerMask::SetLayerName(10, "Desk"), std::invalid_argument);
  // Names are static state that outlives the test, so Pendant is taken off layer 9 again.
  LayerMask::SetLayerName(9, "");
  EXPECT_EQ(LayerMask::NameToLayer("Pendant"), -1);
}

}  // namespace
}  // namespace engine
