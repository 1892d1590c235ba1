#pragma once
// Textures for mesh materials: pictures from Resources by name, uploaded once with mipmaps (again when the
// picture is replaced). A name without a picture logs once and draws plain white.
#include <string>
#include <unordered_map>

#include "engine/resources.h"
#include "platform/gl.h"

namespace platform {

class TextureCache {
 public:
  TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;
  ~TextureCache();

  // The texture for `name` ("" gives white).
  GLuint Get(const engine::Resources& resources, const std::string& name);
  GLuint white() const { return white_; }

 private:
  struct Entry {
    GLuint texture = 0;
    const uint8_t* data = nullptr;  // the picture's pixels when uploaded
  };
  GLuint white_ = 0;
  std::unordered_map<std::string, Entry> textures_;
};

}  // namespace platform
