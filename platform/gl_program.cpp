/*
 * Builds a program from two sources and owns its GL name, where 0 means no program. Failures
 * throw, and because a constructor that throws never runs its own destructor, each error path
 * deletes what it has created so far.
 */
#include "platform/gl_program.h"

#include <string>
#include <utility>

namespace platform {
namespace {

GLuint Compile(const char* what, GLenum stage, const char* source) {
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    // The log has to be read before the shader is deleted; text beyond 2047 characters is cut off.
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    glDeleteShader(shader);
    throw GlError(std::string(what) + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                  " shader does not compile: " + log);
  }
  return shader;
}

}  // namespace

GlProgram::GlProgram(const char* what, const char* vertexSource, const char* fragmentSource) {
  const GLuint vs = Compile(what, GL_VERTEX_SHADER, vertexSource);
  GLuint fs = 0;
  try {
    fs = Compile(what, GL_FRAGMENT_SHADER, fragmentSource);
  } catch (...) {
    glDeleteShader(vs);
    throw;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // An attached shader is only marked for deletion here and goes away together with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(id_, sizeof log, nullptr, log);
    glDeleteProgram(id_);
    id_ = 0;
    throw GlError(std::string(what) + " program does not link: " + log);
  }
}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
  // Without this test a self-move would delete the program it is meant to keep.
  if (this != &other) {
    if (id_) glDeleteProgram(id_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

}  // namespace platform
