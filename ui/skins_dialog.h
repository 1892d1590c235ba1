#pragma once
// The skin shop: a grid of the twelve skins (SkinItem), a button that grants coins for a rewarded advert,
// and a close button.
#include <vector>

#include "core/message_system_behaviour.h"
#include "core/prefab.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

class SkinItem;

class SkinsDialog : public MessageSystemBehaviour {
 public:
  // Scene-set.
  engine::GameObject* SkinItemsContainer = nullptr;
  Prefab SkinItemTemplate;
  engine::GameObject* ValidBgInAddCoinsButton = nullptr;
  engine::GameObject* InvalidBgInAddCoinsButton = nullptr;
  engine::ui::Text* TextInRewardCoins = nullptr;

  std::vector<SkinItem*> SkinItems;

  void OnCreate() override;
  void Start() override;
  void Update() override;

  // Rewarded advert "Shop_Money": Reward::CoinsInShop coins when watched to the end.
  void OnClicAddCoinsButton();
  // Shows the shop; Close lets it leave (with its motion when it has one).
  void Show();
  void Close();
};
