#include <benchmark/benchmark.h>

#include <glm/geometric.hpp>

#include "engine/curves/spline.h"
#include "engine/render/mesh.h"
#include "engine/render/ring_mesh.h"
#include "engine/render/tube_mesh.h"

namespace {

// The throw path's tube while the finger drags: the target moves every frame, the tube is rebuilt.
void BM_TubeRebuild(benchmark::State& state) {
  const int sides = static_cast<int>(state.range(0)), segments = static_cast<int>(state.range(1));
  engine::Spline spline({-4, 1.5f, -6}, {-2, 7.5f, -1}, {0, 1.5f, 4});
  const engine::TubeShape shape{0.05f, sides, segments, false, glm::vec4(1.0f)};
  engine::Mesh mesh;
  engine::BuildTube(spline, shape, mesh);
  float x = 0.0f;
  for (auto _ : state) {
    x = x > 1.0f ? 0.0f : x + 0.01f;
    spline.SetPosition(2, {x, 1.5f, 4});
    engine::BuildTube(spline, shape, mesh);
    benchmark::DoNotOptimize(mesh.vertices.data());
    benchmark::ClobberMemory();
  }
  state.counters["vertices"] = static_cast<double>(mesh.vertices.size());
}
BENCHMARK(BM_TubeRebuild)->Args({12, 40})->Args({8, 16});

// The aim ring while it pulses: a new radius every frame.
void BM_RingRebuild(benchmark::State& state) {
  engine::RingShape shape{0.5f, 0.05f, 48, glm::vec4(1.0f)};
  engine::Mesh mesh;
  engine::BuildRing(shape, mesh);
  for (auto _ : state) {
    shape.radius = shape.radius > 2.0f ? 0.5f : shape.radius + 0.01f;
    engine::BuildRing(shape, mesh);
    benchmark::DoNotOptimize(mesh.vertices.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RingRebuild);

// A dart's flight search at its worst: the whole path stepped by 0.001 in one frame.
void BM_SplineFlightSearch(benchmark::State& state) {
  const engine::Spline spline({-4, 1.5f, -6}, {-2, 7.5f, -1}, {0, 1.5f, 4});
  for (auto _ : state) {
    glm::vec3 last = spline.Evaluate(0.0f);
    float travelled = 0.0f;
    for (float t = 0.001f; t < 1.0f; t += 0.001f) {
      const glm::vec3 p = spline.Evaluate(t);
      travelled += glm::distance(p, last);
      last = p;
    }
    benchmark::DoNotOptimize(travelled);
  }
}
BENCHMARK(BM_SplineFlightSearch);

}  // namespace
