#pragma once
// A vertex array over one streamed vertex buffer and the shared quad indices: a batch of quads is uploaded into
// it each frame and drawn in one call.
#include <cstddef>
#include <initializer_list>

#include "platform/gl.h"
#include "platform/quad_indices.h"

namespace platform {

class QuadStream {
 public:
  // One vertex attribute; its location is its place in the list. `offset` is in bytes into the vertex.
  struct Attribute {
    GLint size;
    GLenum type;
    bool normalized;
    size_t offset;
  };

  // `stride` is the size of one vertex, bytes.
  QuadStream(QuadIndices& quads, GLsizei stride, std::initializer_list<Attribute> attributes);
  QuadStream(const QuadStream&) = delete;
  QuadStream& operator=(const QuadStream&) = delete;
  ~QuadStream();

  // Binds the vertex array and uploads `bytes` of vertices for `quads` quads; it stays bound for Draw.
  void Upload(const void* vertices, size_t bytes, size_t quads);
  // Draws `quads` quads of the last upload, then unbinds the vertex array.
  void Draw(size_t quads);

 private:
  QuadIndices& quads_;
  GLuint vao_ = 0, vbo_ = 0;
  size_t capacity_ = 0;  // bytes of vbo_
};

}  // namespace platform
