#pragma once
// The sceneries around the desk: the environments of the cycle (ground, backdrop and decor) and the match
// arena with its stands and crowd. Each is an inactive object with an Environment; the level controller
// shows the one in play.
class Environment;

namespace engine {
class Engine;
class Transform;
}  // namespace engine

namespace scenes {

// Environment `index` of the tuning table, its icon "Environment/Icon/<index>".
Environment& BuildEnvironment(engine::Engine& engine, int index, engine::Transform* parent);
// The match arena with the stands (ArenaStair) whose spectators are made when it starts.
Environment& BuildMatchEnvironment(engine::Engine& engine, engine::Transform* parent);

}  // namespace scenes
