#pragma once
// One entry of the skin shop's grid: the skin's picture with the overlay of its stage (locked, priced,
// by advert, selected), and what a tap on it does in that stage.
#include <string>

#include "core/message_system_behaviour.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class SkinItem : public MessageSystemBehaviour {
 public:
  // Set by the shop right after the entry is made.
  std::string SkinId;
  // Scene-set.
  engine::ui::Image* ContentImgRef = nullptr;
  engine::GameObject* LockLayer = nullptr;
  engine::GameObject* Selected = nullptr;
  engine::GameObject* Price = nullptr;
  engine::GameObject* Ad = nullptr;
  engine::ui::Text* TextInPrice = nullptr;
  engine::GameObject* ValidBgInAd = nullptr;
  engine::GameObject* InvalidBgInAd = nullptr;

  void OnCreate() override;
  void Start() override;
  void Update() override;

  // "Game.OnSelectSkin": every entry refreshes.
  void OnSelectSkin(const EventMessage* msg);
  // Shows the overlay of the skin's stage (at most one).
  void RefreshStatus();
  // The entry's tap (see the stages in skin_item.cpp).
  void OnClick();

 private:
  // The frame of the last update: a gap means the entry was hidden in between and is shown anew.
  int64_t lastFrame_ = -2;
};
