#pragma once
// Scenes registered by name with a builder. A load takes effect at the end of the current frame.
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

namespace engine {

class Engine;

class SceneManager {
 public:
  using Builder = std::function<void(Engine&)>;

  void Register(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }
  bool Has(const std::string& name) const { return builders_.count(name) != 0; }
  // Deferred: the current frame runs to its end first. Throws std::invalid_argument for an unknown name.
  void LoadScene(const std::string& name);
  const std::string& ActiveScene() const { return active_; }
  // How many loads have completed since the engine started.
  int LoadCount() const { return loads_; }

 private:
  friend class Engine;
  std::map<std::string, Builder> builders_;
  std::optional<std::string> pending_;
  std::string active_;
  int loads_ = 0;
};

}  // namespace engine
