#pragma once
// Physics layers by name (GameObject::layer holds the index) and bit masks over them for queries.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
  static constexpr int kLayerCount = 32;
  static constexpr uint32_t kEverything = 0xffffffffu;
  static constexpr uint32_t kNothing = 0u;
  // Built-in layers. Indices from kFirstFree up are the game's to name with SetLayerName.
  static constexpr int kDefault = 0;
  static constexpr int kDesk = 1;
  static constexpr int kDart = 2;
  static constexpr int kMarkAdder = 3;
  static constexpr int kTrap = 4;
  static constexpr int kUI = 5;
  static constexpr int kFirstFree = 6;

  // The layer called `name`, or -1 when no layer has that name.
  static int NameToLayer(std::string_view name);
  // The name of `layer`, or "" for an unnamed or out-of-range index.
  static std::string_view LayerToName(int layer);
  // The bits of the named layers. Throws std::invalid_argument for a name no layer has: a misspelt name
  // would otherwise make every query with the mask miss without a word.
  static uint32_t GetMask(std::initializer_list<std::string_view> names);
  // Names a free layer (kFirstFree..31). Throws std::invalid_argument for a built-in or out-of-range
  // index, or a name another layer already has.
  static void SetLayerName(int layer, std::string name);
  static constexpr uint32_t Bit(int layer) { return layer >= 0 && layer < kLayerCount ? 1u << layer : 0u; }
};

}  // namespace engine
