/*
 * Keeps the layer names in one table of 32 strings, filled with the built-in names on first use.
 * Every lookup reads that table and SetLayerName writes to it, so later lookups see the new name.
 * A game must therefore name its layers before it builds masks from them.
 */
#include "engine/physics/layer_mask.h"

#include <array>
#include <stdexcept>

namespace engine {
namespace {

std::array<std::string, LayerMask::kLayerCount>& Names() {
  static std::array<std::string, LayerMask::kLayerCount> names = [] {
    std::array<std::string, LayerMask::kLayerCount> n;
    n[LayerMask::kDefault] = "Default";
    n[LayerMask::kDesk] = "Desk";
    n[LayerMask::kDart] = "Dart";
    n[LayerMask::kMarkAdder] = "MarkAdder";
    n[LayerMask::kTrap] = "Trap";
    n[LayerMask::kUI] = "UI";
    return n;
  }();
  return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings, so without this an empty name would match the first of
  // them.
  if (name.empty()) return -1;
  const auto& names = Names();
  for (int i = 0; i < kLayerCount; ++i)
    if (names[static_cast<size_t>(i)] == name) return i;
  return -1;
}

std::string_view LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= kLayerCount) return {};
  // The view points into the table: renaming the layer can leave it dangling.
  return Names()[static_cast<size_t>(layer)];
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  for (std::string_view name : names) {
    const int layer = NameToLayer(name);
    if (layer < 0) throw std::invalid_argument("LayerMask: no layer is named \"" + std::string(name) + "\"");
    mask |= Bit(layer);
  }
  return mask;
}

void LayerMask::SetLayerName(int layer, std::string name) {
  if (layer < kFirstFree || layer >= kLayerCount)
    throw std::invalid_argument("LayerMask: layer " + std::to_string(layer) + " cannot be named");
  const int taken = NameToLayer(name);
  // An empty name gives -1 above, so it passes and clears the layer's name.
  if (taken >= 0 && taken != layer)
    throw std::invalid_argument("LayerMask: layer " + std::to_string(taken) + " is already named \"" + name + "\"");
  Names()[static_cast<size_t>(layer)] = std::move(name);
}

}  // namespace engine
