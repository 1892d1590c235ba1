/*
 * Pays out a finished level and leads on to the next one. Start fills in the reward, match, rank
 * and skin parts before the buttons, because InitButtons depends on what InitSkinContent found.
 * The button handlers apply their own effect and then call NextLevel, where progress, the skin
 * count and the base reward are stored. There leaving_ makes sure this happens once, and levelEnd_
 * is held from the first stored change until "Game.NextLevel" has been sent. If there are coins to
 * show and no new skin, a coin rain plays before that event.
 */
#include "ui/game_finish_dialog.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/coroutine_helper.h"
#include "core/current_level_data.h"
#include "core/event_manager.h"
#include "core/game_config.h"
#include "core/game_data_key.h"
#include "core/game_data_manager.h"
#include "core/game_data_price.h"
#include "core/game_skin_manager.h"
#include "core/level_type.h"
#include "core/message_system_events.h"
#include "core/progress.h"
#include "core/saturating.h"
#include "core/skin_catalogue.h"
#include "core/while_alive.h"
#include "engine/engine.h"
#include "engine/ui/graphics.h"
#include "engine/ui/rect_transform.h"
#include "services/game_ads_manager.h"
#include "ui/fail_dialog_parts.h"
#include "ui/rank_manager.h"
#include "ui/toast_canvas.h"
#include "ui/ui_element_mover.h"
#include "ui/ui_place.h"

using QuillfenGames::CoroutineHelper;

namespace {

using Events = MessageSystemEvents::Game;
using Key = GameDataManager::DataKey;

constexpr float kNextButtonDelay = 2.0f;
// The pointer's speed at the ends of the strip (per second; three times it in the middle) and its range,
// interface units either side of the middle.
constexpr float kPointerSpeed = 0.66f;
constexpr float kPointerReach = 330.0f;
// The coin rain: copies, burst radius, and when the HUD shows the new balance and the next level comes.
constexpr int kRainCoins = 16;
constexpr float kBurstMin = 150.0f;
constexpr float kBurstMax = 300.0f;
constexpr float kCoinScaleSeconds = 0.25f;
// This and kNextLevelAt both count from the start of the rain, so the new balance is visible for
// 0.65 s before the next level is called.
constexpr float kBalanceShownAt = 1.05f;
constexpr float kNextLevelAt = 1.7f;
constexpr float kToastSeconds = 1.0f;

void Toast(std::string_view text) {
  if (ToastCanvas::Instance) ToastCanvas::Instance->Show(text, kToastSeconds);
}

// Null is accepted here and in SetText, so a scene may leave parts out.
void SetActive(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

void SetText(engine::ui::Text* label, int64_t value) {
  if (label) label->text = std::to_string(value);
}

// The bonus for a pointer at `p` (0..1) over the strip: four times the base in the middle fifth, twice it
// in the next two fifths, once at the ends.
int Bonus(float p, int base) {
  // With a base of 10, p = 0.55 lies 0.05 from the middle and gives 40, p = 0.75 gives 20 and p =
  // 0.9 gives 10. The product is made in 64 bits, so a huge base is held at INT32_MAX and does not
  // overflow.
  const float m = std::fabs(p - 0.5f);
  const int64_t times = m < 0.1f ? 4 : m < 0.3f ? 2 : 1;
  return static_cast<int>(std::clamp<int64_t>(times * base, 0, INT32_MAX));
}

// A copy of the coin icon: its rectangle and its picture, under the same parent.
engine::GameObject& CopyCoin(engine::Engine& engine, engine::GameObject& coin) {
  // The copy shares the icon's parent, so the copied anchors and position mean the same place on
  // screen.
  engine::GameObject& copy = engine.CreateObject("RainCoin", coin.transform().Parent());
  auto& rect = copy.AddComponent<engine::ui::RectTransform>();
  if (const auto* source = coin.GetComponent<engine::ui::RectTransform>()) {
    rect.anchorMin = source->anchorMin;
    rect.anchorMax = source->anchorMax;
    rect.pivot = source->pivot;
    rect.sizeDelta = source->sizeDelta;
    rect.anchoredPosition = source->anchoredPosition;
  }
  if (const auto* image = coin.GetComponent<engine::ui::Image>()) {
    auto& picture = copy.AddComponent<engine::ui::Image>();
    picture.sprite = image->sprite;
    picture.color = image->color;
    // A flying coin must not catch taps meant for what lies beneath it.
    picture.raycastTarget = false;
  }
  return copy;
}

}  // namespace

int GameFinishDialog::BaseReward() const { return CurrentLevelData::Instance().RewardCurrencyCount; }

// The handlers call this before their first stored change and NextLevel calls it again, so a
// second call has to keep the one already open.
void GameFinishDialog::BeginLevelEnd() {
  if (!levelEnd_) levelEnd_.emplace();
}

// The balance sent at the end is only a preview, stored coins plus the base reward, added in 64
// bits and capped. The store itself is not changed until the player leaves.
void GameFinishDialog::Start() {
  InitCoinContent();
  InitMatchContent();
  InitRankContent();
  InitSkinContent();
  InitButtons();
  // This path leaves without the coin rain: the HUD shows the balance after this level at once.
  if (UnlockedNewSkin)
    EventManager::Instance().Notify(Events::SetCurrencyCount,
                                    EventMessage(static_cast<int>(std::min<int64_t>(
                                        static_cast<int64_t>(Progress::Coins()) + BaseReward(), INT32_MAX))));
}

// Checked every frame because an advert can finish loading or be used up while the dialog is open.
void GameFinishDialog::Update() {
  ShowAdButtonState(ValidBgInMultipleCoinsButton, InvalidBgInMultipleCoinsButton);
  ShowAdButtonState(ValidBgInDoubleCoinsButton, InvalidBgInDoubleCoinsButton);
  ShowAdButtonState(ValidBgInEnableSkinButton, InvalidBgInEnableSkinButton);
}

void GameFinishDialog::InitCoinContent() {
  SetText(CoinTextInRewardCoins, BaseReward());
  if (GameConfig::MultipleReward) {
    EnablePointAni = true;
    StartRoutine(MultipleCoinsPointAni());
  } else {
    // RewardCoins is the extra on top of the base reward, which NextLevel pays separately. A base
    // of 25 therefore makes the double button read 50.
    RewardCoins = BaseReward();
    SetText(NumberInDoubleCoinsButton, static_cast<int64_t>(RewardCoins) + BaseReward());
  }
}

// Moves the pointer to and fro and keeps RewardCoins in step with it. Clearing EnablePointAni
// pauses the loop without ending it, so the pointer can go on from the same place after a failed
// advert.
engine::Routine GameFinishDialog::MultipleCoinsPointAni() {
  float d = 1.0f;
  while (true) {
    if (EnablePointAni) {
      float p = PointAniProgress;
      // The last factor is 1 at p = 0 or 1 and 3 at p = 0.5, so the pointer runs at 0.66 per
      // second at the ends and 1.98 in the middle, where the best bonus is.
      p += engine().time().deltaTime * kPointerSpeed * d * (1.0f + 4.0f * (0.5f - std::fabs(p - 0.5f)));
      // A step past either end is cut back to it and the direction turns, so p stays within 0..1
      // even after a long frame.
      if (p < 0.0f) {
        p = 0.0f;
        d = -d;
      }
      if (p > 1.0f) {
        p = 1.0f;
        d = -d;
      }
      PointAniProgress = p;
      RewardCoins = Bonus(p, BaseReward());
      // The button shows the full payout: a base of 10 with the pointer in the middle reads 10 +
      // 40 = 50.
      SetText(NumberInMultipleCoinsButton, static_cast<int64_t>(BaseReward()) + RewardCoins);
      // Maps 0..1 to -330..330, so p = 0.75 puts the pointer at 165.
      if (PointInMultipleCoinsButton) PointInMultipleCoinsButton->anchoredPosition = {p * 2.0f * kPointerReach - kPointerReach, 0.0f};
    }
    co_await engine::NextFrame{};
  }
}

void GameFinishDialog::InitMatchContent() {
  if (CurrentLevelData::Instance().CurrentLevelType != LevelType::Match) return;
  // A status of 3 is also the bound at which NextLevel raises ChampionCount, though NextLevel
  // works from the stored value and not from the level data.
  if (CurrentLevelData::Instance().PlayerMatchStatus > 2)
    SetActive(Champion, true);
  else
    SetActive(MatchBoard, true);
}

void GameFinishDialog::InitRankContent() {
  if (CurrentLevelData::Instance().CurrentLevelType != LevelType::Default || !RankRef) return;
  RankRef->gameObject().SetActive(true);
  RankRef->Show(CurrentLevelData::Instance().OriginRank, CurrentLevelData::Instance().NewRank);
}

void GameFinishDialog::InitSkinContent() {
  auto& skins = GameSkinManager::Instance();
  UnlockingSkinId = skins.GetUnlockingSkinId();
  // An empty id means no skin is in progress. NextLevel makes the same test and then counts
  // nothing.
  if (UnlockingSkinId.empty()) return;
  SetActive(SkinPart, true);
  if (SkinIcon) SkinIcon->sprite = SkinCatalogue::IconPath(UnlockingSkinId);
  // The level just finished is not in this count yet, as NextLevel adds it. With 1 of 4 levels
  // stored, the bar starts at 25% and runs to 50%; with 3 stored, f + 1 reaches 4 and the skin
  // counts as unlocked.
  const int64_t f = skins.GetUnlockingSkinFinishLevels();
  const int levels = skins.UnlockSkinLevels();
  const float fill = std::clamp(static_cast<float>(f) / static_cast<float>(levels), 0.0f, 1.0f);
  if (BarInUnlockingSkinProgress) BarInUnlockingSkinProgress->fillAmount = fill;
  if (TextInUnlockingSkinProgress)
    TextInUnlockingSkinProgress->text = std::to_string(static_cast<int>(std::min(fill, 1.0f) * 100.0f)) + "%";
  // Held at 100: a count past its end (only a hand-edited store has one) fills the bar and no more.
  StartRoutine(ProgressBarAni(static_cast<int>(std::min(100.0f, static_cast<float>(f + 1) / static_cast<float>(levels) * 100.0f))));
  if (f + 1 >= levels) UnlockedNewSkin = true;
}

// Adds one percent per frame, so going from 25 to 50 takes 25 steps. A target at or below the
// starting value changes nothing.
engine::Routine GameFinishDialog::ProgressBarAni(int targetValue) {
  int c = BarInUnlockingSkinProgress ? static_cast<int>(BarInUnlockingSkinProgress->fillAmount * 100.0f) : 0;
  while (c < targetValue) {
    ++c;
    if (TextInUnlockingSkinProgress) TextInUnlockingSkinProgress->text = std::to_string(c) + "%";
    if (BarInUnlockingSkinProgress) BarInUnlockingSkinProgress->fillAmount = static_cast<float>(c) * 0.01f;
    co_await engine::NextFrame{};
  }
}

void GameFinishDialog::InitButtons() {
  SetText(TextInEnableSkinByCoinsButton, GameDataManager::Price::Skin);
  if (UnlockedNewSkin) {
    SetActive(TryItButton, true);
    const int way = GameSkinManager::Instance().GetSkinUnlockWay(UnlockingSkinId);
    if (way == GameSkinManager::SkinUnlockWayAd) {
      SetActive(EnableSkinByAdButton, true);
    } else if (way == GameSkinManager::SkinUnlockWayCoin) {
      // The balance includes this level's reward although it is not stored yet, the same sum the
      // coin button checks when tapped. If it falls short of the price, the advert button is
      // offered instead.
      const int64_t balance = static_cast<int64_t>(Progress::Coins()) + BaseReward();
      SetActive(balance < GameDataManager::Price::Skin ? EnableSkinByAdButton : EnableSkinByCoinsButton, true);
    }
  } else {
    if (GameConfig::MultipleReward) SetActive(MultipleCoins, true);
    SetCoinsButtonVisiable(true);
  }
  if (NextButton) {
    NextButton->SetActive(false);
    StartRoutine(CoroutineHelper::CoroutineDelay(kNextButtonDelay, [this] {
      // The player may have left by another button during the wait, and the next button must not
      // come back in the middle of the coin rain.
      if (!leaving_) NextButton->SetActive(true);
    }));
  }
}

void GameFinishDialog::SetCoinsButtonVisiable(bool visiable) {
  SetActive(GameConfig::MultipleReward ? MultipleCoinsButton : DoubleCoinsButton, visiable);
}

void GameFinishDialog::OnClickCoinsButton() {
  auto& ads = GameAdsManager::Instance();
  if (leaving_ || !ads.IsRADValid()) return;
  // The pointer stops before the advert starts, so the bonus paid is the one that was showing at
  // the tap.
  if (GameConfig::MultipleReward) EnablePointAni = false;
  ads.ShowRAD("End_Level_Winnings", WhileAlive(*this, [](GameFinishDialog& dialog, bool success) {
                if (!success) {
                  if (GameConfig::MultipleReward) dialog.EnablePointAni = true;
                  return;
                }
                // The player may have left by another way before the result arrives, and that way
                // has already paid.
                if (dialog.leaving_) return;
                dialog.BeginLevelEnd();
                // Only the extra is added here; NextLevel adds the base reward.
                Progress::AddCoins(dialog.RewardCoins);
                SetText(dialog.CoinTextInRewardCoins, static_cast<int64_t>(dialog.BaseReward()) + dialog.RewardCoins);
                // Set before NextLevel, which reads it at its end to decide whether the bonus
                // panel stays up.
                dialog.GotRewardCoins = true;
                dialog.NextLevel();
              }));
}

void GameFinishDialog::OnClickEnableSkinByAdButton() {
  if (leaving_) return;
  auto& ads = GameAdsManager::Instance();
  if (!ads.IsRADValid()) {
    Toast("Ad is not ready!");
    return;
  }
  ads.ShowRAD("Shop_Skin", WhileAlive(*this, [](GameFinishDialog& dialog, bool success) {
                if (!success || dialog.leaving_) return;
                // The advert pays for the skin, so EnableSkinByCoins is not set and NextLevel
                // still adds the base reward.
                dialog.BeginLevelEnd();
                auto& skins = GameSkinManager::Instance();
                skins.UnlockSkin(dialog.UnlockingSkinId);
                skins.EnableSkin(dialog.UnlockingSkinId);
                skins.SetSkin(dialog.UnlockingSkinId);
                EventManager::Instance().Notify(Events::OnSelectSkin);
                dialog.NextLevel();
              }));
}

void GameFinishDialog::OnClickEnableSkinByCoinsButton() {
  if (leaving_) return;
  // With 80 coins stored, a reward of 30 and a price of, say, 100, the sum of 110 is enough. The
  // store then changes by 30 - 100 = -70 and ends at 10.
  const int64_t v = static_cast<int64_t>(Progress::Coins()) + BaseReward();
  if (v < GameDataManager::Price::Skin) {
    Toast("Not Enough Coins!");
    return;
  }
  // Tells NextLevel to leave out the base reward.
  EnableSkinByCoins = true;
  BeginLevelEnd();
  // The base reward is included here and not added again in NextLevel.
  Progress::AddCoins(BaseReward() - GameDataManager::Price::Skin);
  EventManager::Instance().Notify(Events::UpdateCurrencyCount);
  auto& skins = GameSkinManager::Instance();
  skins.UnlockSkin(UnlockingSkinId);
  skins.EnableSkin(UnlockingSkinId);
  skins.SetSkin(UnlockingSkinId);
  EventManager::Instance().Notify(Events::OnSelectSkin);
  NextLevel();
}

// Only selects the skin. The unlocking is left to NextLevel, where the level count reaches its
// limit.
void GameFinishDialog::TryIt() {
  if (leaving_) return;
  BeginLevelEnd();
  GameSkinManager::Instance().SetSkin(UnlockingSkinId);
  NextLevel();
}

void GameFinishDialog::NextLevel() {
  // Once: every way out ends here, and a second tap (or a late advert) must not pay again.
  if (leaving_) return;
  leaving_ = true;
  BeginLevelEnd();
  auto& data = GameDataManager::Instance();
  auto& level = CurrentLevelData::Instance();
  switch (level.CurrentLevelType) {
    case LevelType::Challenge_Stack:
    case LevelType::Challenge_Balloon:
      // "Game.NextLevel" raises the number again: a challenge uses up no level number.
      level.CurrentLevelType = LevelType::Default;
      Progress::SetLevel(Progress::Level() - 1);
      break;
    case LevelType::Match: {
      // A stored status of 2 becomes 3 here and raises ChampionCount.
      const int status = data.GetIntValue(Key::PlayerMatchStatus) + 1;
      data.SetIntValue(Key::PlayerMatchStatus, status);
      if (status >= 3) data.SetIntValue(Key::ChampionCount, Saturating::Add(data.GetIntValue(Key::ChampionCount), 1, 0));
      break;
    }
    case LevelType::Default:
      // The new rank is stored only on leaving; until then the dialog has just displayed the
      // change.
      data.SetIntValue(Key::Rank, level.NewRank);
      break;
    case LevelType::Reward:
      break;
  }
  auto& skins = GameSkinManager::Instance();
  if (!UnlockingSkinId.empty()) {
    // The count is raised before it is compared, so with 4 levels needed a stored 3 unlocks the
    // skin here, in line with the f + 1 in InitSkinContent.
    skins.AddUnlockingSkinFinishLevels(1);
    if (skins.GetUnlockingSkinFinishLevels() >= skins.UnlockSkinLevels()) skins.UnlockSkin(UnlockingSkinId);
  }
  if (!EnableSkinByCoins) Progress::AddCoins(BaseReward());

  // With no coins to show, or with a new skin, there is no rain and the event goes out at once.
  if (BaseReward() <= 0 || UnlockedNewSkin) {
    EventManager::Instance().Notify(Events::NextLevel);
    // Reset only after the event is sent: for a challenge the stored level number is one too low
    // until "Game.NextLevel" raises it.
    levelEnd_.reset();
  } else {
    // The ways out are hidden first, so nothing invites another tap while the coins fly.
    SetCoinsButtonVisiable(false);
    SetActive(NextButton, false);
    SetActive(EnableSkinByAdButton, false);
    SetActive(EnableSkinByCoinsButton, false);
    SetActive(TryItButton, false);
    StartCoinsRain();
    StartRoutine(CoroutineHelper::CoroutineDelay(kBalanceShownAt, [] {
      EventManager::Instance().Notify(Events::UpdateCurrencyCount);
    }));
    // levelEnd_ stays held through this wait, because the level end is complete only once the
    // event has gone out.
    StartRoutine(CoroutineHelper::CoroutineDelay(kNextLevelAt, [this] {
      EventManager::Instance().Notify(Events::NextLevel);
      levelEnd_.reset();
    }));
  }
  // A bonus that was not taken is removed from view, while one that was paid stays visible with
  // its amount.
  if (GameConfig::MultipleReward && !GotRewardCoins) SetActive(MultipleCoins, false);
}

void GameFinishDialog::StartCoinsRain() {
  // Without an icon only the rain is left out. NextLevel starts its timed events separately, so
  // the next level still comes.
  if (!CoinIconInRewardCoins) return;
  auto* origin = CoinIconInRewardCoins->GetComponent<engine::ui::RectTransform>();
  const glm::vec2 o = origin ? origin->anchoredPosition : glm::vec2(0.0f);
  auto& random = engine().random();
  std::vector<engine::GameObject*> coins;
  for (int i = 0; i < kRainCoins; ++i) {
    engine::GameObject& copy = CopyCoin(engine(), *CoinIconInRewardCoins);
    // x and y are drawn separately, so the coins fill a square and not a circle: with r = 300 a
    // corner lies about 424 units away.
    const float x = random.Range(-1.0f, 1.0f), y = random.Range(-1.0f, 1.0f);
    const float r = random.Range(kBurstMin, kBurstMax);
    copy.AddComponent<UIElementMover>().StartMove(o + glm::vec2(x, y) * r, CurrencyFlyTime);
    coins.push_back(&copy);
  }
  // The list is captured by value because the local one is gone by the time the delay ends.
  StartRoutine(CoroutineHelper::CoroutineDelay(CurrencyFlyDelay, [this, coins] {
    if (!CoinIconInCoinsLabel) return;
    auto* target = CoinIconInCoinsLabel->GetComponent<engine::ui::RectTransform>();
    for (engine::GameObject* coin : coins) {
      // The target's position counts within its own parent, so the coin moves there first. Keeping
      // its place on screen prevents a visible jump.
      ui_place::SetParentKeepingScreenPlace(*coin, CoinIconInCoinsLabel->transform().Parent());
      coin->AddComponent<UIElementMover>().StartMove(target ? target->anchoredPosition : glm::vec2(0.0f),
                                                     CurrencyFlyTime);
      // Brings the coin to a scale of 1 under its new parent while it flies.
      engine().tweens().Scale(*coin, glm::vec3(1.0f), kCoinScaleSeconds);
    }
  }));
}
