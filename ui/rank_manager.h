#pragma once
// The daily rank list of the level finish dialog: the places around the player, and the player's row
// rolling up from the old place to the new one while the list scrolls under it.
#include <vector>

#include <glm/vec2.hpp>

#include "core/prefab.h"
#include "engine/component.h"
#include "engine/routine.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

// One row of the list.
class RankItem : public engine::Component {
 public:
  // Scene-set: everything visible but the background; the place; the name ("YOU" for the player).
  engine::GameObject* Content = nullptr;
  engine::ui::Text* TextInLeft = nullptr;
  engine::ui::Text* TextInRight = nullptr;
  engine::ui::Image* ItemBg = nullptr;
};

class RankManager : public engine::Component {
 public:
  // Row pitch of the list, interface units.
  static constexpr float ItemHeight = 125.0f;

  // Scene-set: one row (a RankItem), and the list panel that lays rows out top to bottom with a grid and
  // moves during the roll; it rests at anchored position (0, 0).
  Prefab ItemTemplate;
  engine::GameObject* ItemContainer = nullptr;

  std::vector<RankItem*> RankItems;
  RankItem* YourRankItem = nullptr;
  int YourNumber = 0;
  int TargetNumber = 0;

  // The rows from two above the new place to two below the old one, and the roll 0.5 s later when the place
  // changed.
  void Show(int yourNumber, int targetNumber);
  void StartRoll();
  // The roll's two updates: the list's anchored position, the number in the player's row.
  void MoveUIElement(glm::vec2 position);
  void ChangeYourNumber(int number);
};
