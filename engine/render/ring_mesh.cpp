#include "engine/render/ring_mesh.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kTau = 6.28318530718f;

int Segments(const RingShape& shape) { return std::max(shape.segments, 3); }

}  // namespace

size_t RingVertexCount(const RingShape& shape) { return 2 * (static_cast<size_t>(Segments(shape)) + 1); }
size_t RingIndexCount(const RingShape& shape) { return static_cast<size_t>(Segments(shape)) * 6; }

void BuildRing(const RingShape& shape, Mesh& mesh) {
  const int segments = Segments(shape);
  const float inner = std::max(0.0f, shape.radius - 0.5f * shape.width);
  const float outer = std::max(0.0f, shape.radius + 0.5f * shape.width);
  mesh.vertices.resize(RingVertexCount(shape));
  mesh.indices.resize(RingIndexCount(shape));
  // Vertex 2j is on the inner edge, 2j + 1 on the outer; the seam repeats for the uv wrap.
  for (int j = 0; j <= segments; ++j) {
    const float u = static_cast<float>(j) / static_cast<float>(segments);
    const float angle = kTau * static_cast<float>(j % segments) / static_cast<float>(segments);
    const float c = std::cos(angle), s = std::sin(angle);
    for (int edge = 0; edge < 2; ++edge) {
      const float r = edge == 0 ? inner : outer;
      Vertex& v = mesh.vertices[static_cast<size_t>(2 * j + edge)];
      v.position = {c * r, 0.0f, s * r};
      v.normal = {0.0f, 1.0f, 0.0f};
      v.color = shape.color;
      v.uv = {u, static_cast<float>(edge)};
    }
  }
  // Growing angle runs from +x towards +z, so (inner j, inner j + 1, outer j) faces +y.
  size_t k = 0;
  for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
    const uint32_t in = 2 * j, out = in + 1, nextIn = in + 2, nextOut = in + 3;
    mesh.indices[k++] = in;
    mesh.indices[k++] = nextIn;
    mesh.indices[k++] = out;
    mesh.indices[k++] = out;
    mesh.indices[k++] = nextIn;
    mesh.indices[k++] = nextOut;
  }
  mesh.Touch();
}

}  // namespace engine
