#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace {

using namespace engine;

constexpr float kStep = 1.0f / 60.0f;

// A desk and 49 props of every shape on it, as in a level with darts, mark adders and a trap: 50 colliders.
void BuildArena(Engine& engine) {
  GameObject& desk = engine.CreateObject("Desk");
  desk.layer = LayerMask::kDesk;
  desk.transform().SetPosition({0.0f, -0.5f, 0.0f});
  desk.transform().SetEulerAngles({0.0f, 20.0f, 0.0f});
  desk.AddComponent<BoxCollider>().size = {14.0f, 1.0f, 14.0f};
  for (int i = 0; i < 49; ++i) {
    GameObject& o = engine.CreateObject("Prop" + std::to_string(i));
    o.transform().SetPosition({float(i % 7) * 1.8f - 5.4f, 0.5f, float(i / 7) * 1.8f - 5.4f});
    switch (i % 4) {
      case 0: {
        o.layer = LayerMask::kDart;
        auto& c = o.AddComponent<CapsuleCollider>();
        c.radius = 0.05f;
        c.height = 1.0f;
        c.isTrigger = true;
        break;
      }
      case 1:
        o.layer = LayerMask::kMarkAdder;
        o.AddComponent<CylinderCollider>().height = 0.2f;
        break;
      case 2:
        o.layer = LayerMask::kTrap;
        o.AddComponent<BoxCollider>().size = {0.6f, 0.2f, 0.6f};
        break;
      default: o.AddComponent<SphereCollider>().radius = 0.3f; break;
    }
  }
}

// One downward ray of unlimited length against the desk layer, as the desk test casts four of.
void BM_PhysicsRaycast(benchmark::State& state) {
  Engine engine({});
  BuildArena(engine);
  PhysicsWorld& physics = engine.physics();
  const uint32_t desk = LayerMask::GetMask({"Desk"});
  int i = 0;
  for (auto _ : state) {
    const glm::vec3 from(float(i % 13) - 6.0f, 1.0f, float(i % 11) - 5.0f);
    benchmark::DoNotOptimize(physics.Raycast(from, {0.0f, -1.0f, 0.0f}, PhysicsWorld::kInfinity, desk));
    ++i;
  }
}
BENCHMARK(BM_PhysicsRaycast);

// The 8 m vertical capsule with which a thrower looks for darts under the aim point.
void BM_PhysicsOverlapCapsule(benchmark::State& state) {
  Engine engine({});
  BuildArena(engine);
  PhysicsWorld& physics = engine.physics();
  const uint32_t darts = LayerMask::GetMask({"Dart"});
  std::vector<Collider*> found;
  found.reserve(64);
  int i = 0;
  for (auto _ : state) {
    const glm::vec3 at(float(i % 13) - 6.0f, 0.0f, float(i % 11) - 5.0f);
    physics.OverlapCapsule(at + glm::vec3(0, 4, 0), at - glm::vec3(0, 4, 0), 1.0f, found, darts);
    benchmark::DoNotOptimize(found.data());
    ++i;
  }
}
BENCHMARK(BM_PhysicsOverlapCapsule);

// What every step and query pays first: matching 50 colliders against their Transforms, nothing moved.
void BM_PhysicsSyncUnchanged(benchmark::State& state) {
  Engine engine({});
  BuildArena(engine);
  PhysicsWorld& physics = engine.physics();
  physics.SyncTransforms();
  for (auto _ : state) physics.SyncTransforms();
}
BENCHMARK(BM_PhysicsSyncUnchanged);

// One fixed step with 30 bodies tumbling on the desk; they are lifted again before they can sleep.
void BM_PhysicsStep30Bodies(benchmark::State& state) {
  Engine engine({});
  BuildArena(engine);
  std::vector<Rigidbody*> bodies;
  for (int i = 0; i < 30; ++i) {
    GameObject& o = engine.CreateObject("Body" + std::to_string(i));
    if (i % 3 == 0)
      o.AddComponent<BoxCollider>().size = glm::vec3(0.4f);
    else if (i % 3 == 1)
      o.AddComponent<SphereCollider>().radius = 0.25f;
    else
      o.AddComponent<CapsuleCollider>().radius = 0.15f;
    bodies.push_back(&o.AddComponent<Rigidbody>());
  }
  auto lift = [&] {
    for (size_t i = 0; i < bodies.size(); ++i) {
      bodies[i]->transform().SetPosition({float(i % 6) * 1.5f - 4.0f, 2.0f + float(i / 6), float(i % 5) - 2.0f});
      bodies[i]->SetVelocity({0.0f, 0.0f, 0.0f});
      bodies[i]->SetAngularVelocity({float(i % 3), 1.0f, -float(i % 2)});
    }
  };
  lift();
  PhysicsWorld& physics = engine.physics();
  int step = 0;
  for (auto _ : state) {
    if (++step % 90 == 0) lift();
    physics.Step(kStep);
  }
}
BENCHMARK(BM_PhysicsStep30Bodies);

}  // namespace
