#include "ui/rank_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/coroutine_helper.h"
#include "core/game_data_name.h"
#include "core/palette.h"
#include "engine/engine.h"
#include "engine/ui/graphics.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "ui/ui_place.h"

using QuillfenGames::CoroutineHelper;

namespace {

// Seconds: the wait before the roll, its delay, and the scale-up and back of the player's row.
constexpr float kRollWait = 0.5f;
constexpr float kRollDelay = 0.5f;
constexpr float kRowScaleSeconds = 0.5f;
constexpr float kRowScale = 1.5f;
// Places per second of the roll.
constexpr float kPlacesPerSecond = 100.0f;

std::string Place(int64_t number) { return "# " + std::to_string(number); }

}  // namespace

void RankManager::Show(int yourNumber, int targetNumber) {
  YourNumber = yourNumber;
  TargetNumber = targetNumber;
  // In 64 bits: the places two below a rank at the top of the int range lie beyond it.
  const int64_t rows = static_cast<int64_t>(yourNumber) - targetNumber + 5;
  // The list is as tall as its rows, so that its grid stands them ItemHeight apart from its bottom up.
  if (auto* rect = ItemContainer ? ItemContainer->GetComponent<engine::ui::RectTransform>() : nullptr)
    rect->sizeDelta.y = static_cast<float>(std::max<int64_t>(rows, 0)) * ItemHeight;
  for (int64_t i = 0; i < rows; ++i) {
    const int64_t p = static_cast<int64_t>(targetNumber) + i - 2;
    engine::GameObject& row = engine().Instantiate(ItemTemplate);
    row.transform().SetParent(ItemContainer ? &ItemContainer->transform() : nullptr, false);
    row.transform().SetLocalScale(glm::vec3(1.0f));
    row.name = std::to_string(p);
    auto* item = row.GetComponent<RankItem>();
    if (!item) continue;
    if (item->TextInLeft) item->TextInLeft->text = Place(p);
    if (p == yourNumber) {
      if (item->TextInRight) item->TextInRight->text = "YOU";
      if (item->ItemBg) item->ItemBg->color = palette::kWhite;
      YourRankItem = item;
    } else {
      if (item->TextInRight) item->TextInRight->text = GameDataManager::Name::GetRandomName();
      // The new place's row stays empty for the player's row to arrive in; places below 1 do not exist.
      if ((i == 2 || p <= 0) && item->Content) item->Content->SetActive(false);
    }
    RankItems.push_back(item);
    row.SetActive(true);
  }
  if (yourNumber != targetNumber) StartRoutine(CoroutineHelper::CoroutineDelay(kRollWait, [this] { StartRoll(); }));
}

void RankManager::StartRoll() {
  if (!ItemContainer || !YourRankItem) return;
  const int gain = YourNumber - TargetNumber;
  const float t = static_cast<float>(gain) / kPlacesPerSecond;
  if (auto* grid = ItemContainer->GetComponent<engine::ui::GridLayoutGroup>()) {
    grid->Layout();
    grid->enabled = false;
  }
  engine::GameObject& row = YourRankItem->gameObject();
  engine::Transform* grandparent = ItemContainer->transform().Parent() ? ItemContainer->transform().Parent()->Parent()
                                                                       : nullptr;
  ui_place::SetParentKeepingScreenPlace(row, grandparent);
  auto& tweens = engine().tweens();
  tweens.Scale(row, glm::vec3(kRowScale), kRowScaleSeconds);
  auto* container = ItemContainer->GetComponent<engine::ui::RectTransform>();
  const glm::vec2 from = container ? container->anchoredPosition : glm::vec2(0.0f);
  tweens.Value(*ItemContainer, from, glm::vec2(0.0f, -static_cast<float>(gain) * ItemHeight), t)
      .SetDelay(kRollDelay)
      .OnUpdate([this](glm::vec2 p) { MoveUIElement(p); });
  tweens.Value(row, static_cast<float>(YourNumber), static_cast<float>(TargetNumber), t)
      .SetDelay(kRollDelay)
      .OnUpdate([this](float n) { ChangeYourNumber(static_cast<int>(std::lround(n))); });
  StartRoutine(CoroutineHelper::CoroutineDelay(t + kRollDelay + 0.25f, [this, &row] {
    engine().tweens().Scale(row, glm::vec3(1.0f), kRowScaleSeconds);
  }));
}

void RankManager::MoveUIElement(glm::vec2 position) {
  if (auto* rect = ItemContainer ? ItemContainer->GetComponent<engine::ui::RectTransform>() : nullptr)
    rect->anchoredPosition = position;
}

void RankManager::ChangeYourNumber(int number) {
  if (YourRankItem && YourRankItem->TextInLeft) YourRankItem->TextInLeft->text = Place(number);
}
