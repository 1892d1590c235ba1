#pragma once
// The objects the bot looks up by name, found without a scan of the whole scene every frame: one scan per
// change of the engine's set of objects, then a check of the few objects that had the name. The answer is
// Engine::FindByName's as long as names change only in the frame their object was made (the game's rule).
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace app {

class NameLookup {
 public:
  explicit NameLookup(engine::Engine& engine) : engine_(engine) {}
  // The first active object of this name in creation order, or null.
  engine::GameObject* Find(std::string_view name);

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  engine::Engine& engine_;
  uint64_t generation_ = 0;
  bool scanned_ = false;
  std::unordered_map<std::string, std::vector<engine::GameObject*>, Hash, std::equal_to<>> byName_;
};

}  // namespace app
