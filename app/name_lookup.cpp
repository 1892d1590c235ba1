/*
 * Rebuilds a name index when the engine's object generation changes, and answers lookups from it.
 */
#include "app/name_lookup.h"

#include "engine/engine.h"

namespace app {

engine::GameObject* NameLookup::Find(std::string_view name) {
  if (!scanned_ || generation_ != engine_.ObjectGeneration()) {
    for (auto& [key, objects] : byName_) objects.clear();
    for (engine::GameObject* o : engine_.ObjectsInCreationOrder()) byName_[o->name].push_back(o);
    generation_ = engine_.ObjectGeneration();
    scanned_ = true;
  }
  const auto it = byName_.find(name);
  if (it == byName_.end()) return nullptr;
  // Name and state are tested on each call, since they can differ from what the scan saw.
  for (engine::GameObject* o : it->second)
    if (o->name == name && !o->IsDestroying() && o->ActiveInHierarchy()) return o;
  return nullptr;
}

}  // namespace app
