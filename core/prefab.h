#pragma once
// A template the scene holds: a function that builds a fresh subtree and returns its root.
//   engine::GameObject& made = engine().Instantiate(MarkAddersTemplate);
#include <functional>

#include "engine/engine.h"

using Prefab = std::function<engine::GameObject&(engine::Engine&)>;
