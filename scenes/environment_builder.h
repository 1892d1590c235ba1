#pragma once
// The sceneries around the desk, from art's models: the environments of the cycle and the match arena with
// its stands and crowd. Each is an inactive object with an Environment (desk tint and icon) and the sky its
// camera shows; the level controller shows the one in play.
class Environment;

namespace engine {
class Engine;
class Transform;
}  // namespace engine

namespace scenes {

// art's environment `artIndex` (its icon "Environment/Icon/<artIndex>").
Environment& BuildEnvironment(engine::Engine& engine, int artIndex, engine::Transform* parent);
// The match arena with the stands (ArenaStair) whose spectators are made when it starts.
Environment& BuildMatchEnvironment(engine::Engine& engine, engine::Transform* parent);

}  // namespace scenes
