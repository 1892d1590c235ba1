/*
 * Keeps one GL texture per picture name and hands out a shared white texel whenever there is
 * nothing usable to show. Get looks the picture up on each call with a name, so one that appears
 * or is replaced later is uploaded then. Creation, lookup and destruction all need the GL context
 * current.
 */
#include "platform/texture_cache.h"

#include "engine/log.h"

namespace platform {

TextureCache::TextureCache() {
  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // The default minifying filter expects mipmaps, and without them this texture would be
  // incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

TextureCache::~TextureCache() {
  for (auto& [name, entry] : textures_)
    if (entry.texture) glDeleteTextures(1, &entry.texture);
  glDeleteTextures(1, &white_);
}

GLuint TextureCache::Get(const engine::Resources& resources, const std::string& name) {
  if (name.empty()) return white_;
  const engine::Picture* picture = resources.LoadPicture(name);
  auto it = textures_.find(name);
  if (it == textures_.end()) {
    // The entry is stored even without a picture; finding it next time is what keeps the error
    // from being logged again.
    it = textures_.emplace(name, Entry{}).first;
    if (!picture) engine::log::Error("deskdarts: no picture \"" + name + "\" for a material; drawing it untextured");
  }
  Entry& e = it->second;
  const bool valid = picture && picture->width > 0 && picture->height > 0 &&
                     picture->rgba.size() >= static_cast<size_t>(picture->width) * picture->height * 4;
  if (!valid) return white_;
  // The address of the pixels stands for the picture's identity; the contents are not compared.
  if (e.texture && e.data == picture->rgba.data()) return e.texture;
  // A replaced picture reuses the texture's name, so only its storage changes.
  if (!e.texture) glGenTextures(1, &e.texture);
  glBindTexture(GL_TEXTURE_2D, e.texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture->width, picture->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               picture->rgba.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  e.data = picture->rgba.data();
  return e.texture;
}

}  // namespace platform
