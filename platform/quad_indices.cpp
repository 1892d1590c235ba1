/*
 * Keeps one index buffer as large as the biggest batch so far; Bind attaches it and refills it
 * only when a batch outgrows quads_.
 */
#include "platform/quad_indices.h"

#include <algorithm>

namespace platform {

QuadIndices::QuadIndices() { glGenBuffers(1, &buffer_); }
QuadIndices::~QuadIndices() { glDeleteBuffers(1, &buffer_); }

void QuadIndices::Bind(size_t quads) {
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer_);
  if (quads <= quads_) return;
  // At least doubling keeps refills rare: from 1024, asking for 1025 gives 2048, while 5000 gives
  // 5000.
  quads_ = std::max({quads, quads_ * 2, size_t{1024}});
  scratch_.resize(quads_ * 6);
  for (size_t q = 0; q < quads_; ++q) {
    const auto v = static_cast<uint32_t>(q * 4);
    const uint32_t quad[6] = {v, v + 1, v + 2, v, v + 2, v + 3};
    std::copy_n(quad, 6, &scratch_[q * 6]);
  }
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(uint32_t)), scratch_.data(),
               GL_STATIC_DRAW);
  scratch_.clear();
  scratch_.shrink_to_fit();
}

}  // namespace platform
