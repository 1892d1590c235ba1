/*
 * Streams batches of quads through one vertex array. The constructor records the vertex layout,
 * Upload binds the array and replaces the vertices, and Draw relies on that binding before
 * clearing it, so the two are called as a pair.
 */
#include "platform/quad_stream.h"

#include <algorithm>

namespace platform {

QuadStream::QuadStream(QuadIndices& quads, GLsizei stride, std::initializer_list<Attribute> attributes)
    : quads_(quads) {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Zero quads allocates nothing; the call is here to attach the shared index buffer to this
  // vertex array.
  quads_.Bind(0);
  GLuint index = 0;
  for (const Attribute& a : attributes) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, a.size, a.type, a.normalized ? GL_TRUE : GL_FALSE, stride,
                          reinterpret_cast<const void*>(a.offset));
    ++index;
  }
  glBindVertexArray(0);
}

QuadStream::~QuadStream() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vbo_);
}

void QuadStream::Upload(const void* vertices, size_t bytes, size_t quads) {
  glBindVertexArray(vao_);
  quads_.Bind(quads);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Orphaning the buffer lets the driver keep drawing last frame's copy while this one is written.
  if (bytes > capacity_) capacity_ = std::max(bytes, capacity_ * 2);
  // The full capacity is allocated even for a small batch: after 1000 bytes, a batch of 1200
  // raises it to 2000, and it never shrinks.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices);
}

void QuadStream::Draw(size_t quads) {
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
}

}  // namespace platform
