/*
 * Queues a known scene; a second request replaces one still pending.
 */
#include "engine/scene_manager.h"

namespace engine {

void SceneManager::LoadScene(const std::string& name) {
  if (!Has(name)) throw std::invalid_argument("SceneManager: no scene named \"" + name + "\"");
  pending_ = name;
}

}  // namespace engine
