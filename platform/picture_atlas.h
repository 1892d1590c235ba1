#pragma once
// Interface pictures (icons, "Skin/Icon/..." and the like) packed into one mipmapped texture, so they draw in
// the same batch as shapes and text. Each picture gets a border of repeated edge texels against bleeding.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/resources.h"
#include "platform/gl.h"
#include "platform/shelf_packer.h"
#include "platform/ui_batch.h"

namespace platform {

class PictureAtlas final : public PictureSource {
 public:
  static constexpr int kSize = 2048;
  static constexpr int kBorder = 8;  // still one texel at the fourth mipmap level

  explicit PictureAtlas(const engine::Resources& resources);
  PictureAtlas(const PictureAtlas&) = delete;
  PictureAtlas& operator=(const PictureAtlas&) = delete;
  ~PictureAtlas() override;

  bool FindPicture(const std::string& name, glm::vec4& uvRect, glm::ivec2& size) override;
  // Rebuilds the mipmaps after pictures were added; call before drawing.
  void Prepare();
  GLuint texture() const { return texture_; }

 private:
  struct Slot {
    const uint8_t* data = nullptr;  // the picture's pixels when uploaded
    glm::ivec2 at{0}, size{0};
    bool ok = false;
  };
  bool Upload(const engine::Picture& picture, Slot& slot);

  const engine::Resources& resources_;
  GLuint texture_ = 0;
  ShelfPacker packer_{kSize};
  std::unordered_map<std::string, Slot> slots_;
  std::vector<uint8_t> padded_;
  bool mipmapsStale_ = false;
};

}  // namespace platform
