#pragma once
// One element buffer of quads (0 1 2, 0 2 3, then the next four vertices), shared by every batch that draws
// quads; it grows as batches do.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gl.h"

namespace platform {

class QuadIndices {
 public:
  QuadIndices();
  QuadIndices(const QuadIndices&) = delete;
  QuadIndices& operator=(const QuadIndices&) = delete;
  ~QuadIndices();

  // Makes room for `quads`; binds the buffer to GL_ELEMENT_ARRAY_BUFFER (of the bound vertex array).
  void Bind(size_t quads);

 private:
  GLuint buffer_ = 0;
  size_t quads_ = 0;
  std::vector<uint32_t> scratch_;
};

}  // namespace platform
