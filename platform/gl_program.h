#pragma once
// Compiling and linking `#version 300 es` shader programs, with the driver's log in the error.
#include <stdexcept>

#include "platform/gl.h"

namespace platform {

class GlError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A linked program; throws GlError naming `what` with the compile or link log.
class GlProgram {
 public:
  GlProgram() = default;
  GlProgram(const char* what, const char* vertexSource, const char* fragmentSource);
  GlProgram(GlProgram&& other) noexcept : id_(other.id_) { other.id_ = 0; }
  GlProgram& operator=(GlProgram&& other) noexcept;
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;
  ~GlProgram();

  GLuint id() const { return id_; }
  GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

 private:
  GLuint id_ = 0;
};

}  // namespace platform
