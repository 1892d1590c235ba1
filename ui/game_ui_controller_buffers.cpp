// The booster and upgrade half of the HUD: the three booster buttons of the player's turn, the two upgrade
// buttons of the start screen, and the popup that pays the offline profit. Each is paid with coins or, when
// they do not reach, with a rewarded advert; each booster's first use is free.
#include <algorithm>
#include <string>

#include "actors/dart.h"
#include "actors/mark_adder.h"
#include "actors/mark_adder_container.h"
#include "core/booster_table.h"
#include "core/coroutine_helper.h"
#include "core/current_level_data.h"
#include "core/event_manager.h"
#include "core/game_data_key.h"
#include "core/game_data_manager.h"
#include "core/game_data_price.h"
#include "core/level_type.h"
#include "core/message_system_events.h"
#include "core/progress.h"
#include "core/saturating.h"
#include "core/while_alive.h"
#include "engine/engine.h"
#include "engine/ui/graphics.h"
#include "services/game_ads_manager.h"
#include "ui/game_ui_controller.h"
#include "ui/toast_canvas.h"

namespace {

using Events = MessageSystemEvents::Game;
using Key = GameDataManager::DataKey;

constexpr const char* kAdNotReady = "Ad is not ready!";
constexpr float kToastSeconds = 1.0f;
constexpr float kPopupSeconds = 0.5f;

// Does nothing when no toast canvas exists, so callers need no check of their own.
void Toast(std::string_view text) {
  if (ToastCanvas::Instance) ToastCanvas::Instance->Show(text, kToastSeconds);
}

bool IsBoosterLevel(LevelType type) { return type == LevelType::Default || type == LevelType::Match; }

// An upgrade level one up, stopping at the largest.
int32_t NextUpgradeLevel(int32_t level) { return Saturating::Add(level, 1, 1, Key::MaxUpgradeLevel); }

}  // namespace

// On level 1, and on level types without boosters, this returns before touching a button, for
// hiding as well as for showing. Elsewhere hiding is unconditional, while showing tests each
// button on its own, so callers pass true without knowing which boosters apply.
void GameUIController::SetBufferButtonsStatus(bool visiable) {
  if (!IsBoosterLevel(CurrentLevelData::Instance().CurrentLevelType) || Progress::Level() == 1) return;
  if (!visiable) {
    SetActive(BufferButtonForAddDart, false);
    SetActive(BufferButtonForSuperDart, false);
    SetActive(BufferButtonForTakeAway, false);
    return;
  }
  // One added dart per level; a button whose condition fails keeps its state.
  if (SurplusDartCount <= 0) SetActive(BufferButtonForAddDart, true);
  if (CanUseSuperDart()) SetActive(BufferButtonForSuperDart, true);
  if (CanUseTakeAway()) SetActive(BufferButtonForTakeAway, true);
}

// True as soon as one target is found: a thrown dart that has not fallen and is linked to no other
// dart in either direction, or a mark adder that no dart holds yet. The adders are searched only
// when no dart qualifies.
bool GameUIController::CanUseSuperDart() const {
  for (const Dart* dart : Darts)
    if (dart->Used && !dart->FallDart && !dart->DartConnectBy && !dart->DartConnectTo) return true;
  if (!MarkAdders) return false;
  for (const MarkAdderContainer* container : *MarkAdders)
    if (container && container->CurrentMarkAdder && !container->CurrentMarkAdder->DartRef) return true;
  return false;
}

// Looks for a dart of type 1, the rival's, that is still up and has no DartConnectBy. Unlike the
// test for the super dart, a set DartConnectTo does not rule a dart out.
bool GameUIController::CanUseTakeAway() const {
  for (const Dart* dart : Darts)
    if (dart->Used && !dart->FallDart && dart->DartType == 1 && !dart->DartConnectBy) return true;
  return false;
}

// The test for "FREE" is the one BuyBooster uses to skip payment, so label and charge agree.
// Change both together.
void GameUIController::UpdateBuffersPrice() {
  const auto write = [](engine::ui::Text* label, BoosterKind kind) {
    if (!label) return;
    label->text = BoosterTable::UsedCount(kind) <= 0 ? "FREE" : std::to_string(BoosterTable::Of(kind).price);
  };
  write(PriceTextForAddDart, BoosterKind::AddDart);
  write(PriceTextForSuperDart, BoosterKind::SuperDart);
  write(PriceTextForTakeAway, BoosterKind::TakeAway);
}

// Exactly one of the coin and advert labels is on afterwards. The invalid layer joins the advert
// label only while no rewarded advert is ready. Null objects are skipped, and SetActive is called
// only on a real change, so repeated calls cost little.
void GameUIController::ShowPayMode(bool advertMode, engine::GameObject* coin, engine::GameObject* ad,
                                   engine::GameObject* invalid) {
  const auto set = [](engine::GameObject* object, bool active) {
    if (object && object->ActiveSelf() != active) object->SetActive(active);
  };
  set(coin, !advertMode);
  set(ad, advertMode);
  set(invalid, advertMode && !GameAdsManager::Instance().IsRADValid());
}

void GameUIController::UpdateBufferButtonsAdStatus() {
  const int32_t balance = Progress::Coins();
  const auto update = [&](BoosterKind kind, engine::GameObject* coin, engine::GameObject* ad,
                          engine::GameObject* invalid) {
    // A booster never used stays in coin mode even with an empty purse, because its first use
    // costs nothing. With a price of 100 and one use behind it, a balance of 99 gives advert mode
    // and 100 gives coin mode.
    ShowPayMode(balance < BoosterTable::Of(kind).price && BoosterTable::UsedCount(kind) > 0, coin, ad, invalid);
  };
  update(BoosterKind::AddDart, CoinLabelInAddDart, AdLabelInAddDart, InvalidLayerInAddDart);
  update(BoosterKind::SuperDart, CoinLabelInSuperDart, AdLabelInSuperDart, InvalidLayerInSuperDart);
  update(BoosterKind::TakeAway, CoinLabelInTakeAway, AdLabelInTakeAway, InvalidLayerInTakeAway);
}

// Tries the ways to pay in a fixed order: the free first use, then coins if they cover the price,
// then an advert. The effect comes in as a member pointer, so the three boosters share one set of
// payment rules.
void GameUIController::BuyBooster(BoosterKind kind, void (GameUIController::*apply)()) {
  const Booster& booster = BoosterTable::Of(kind);
  if (BoosterTable::UsedCount(kind) <= 0) {
    (this->*apply)();
    // Only the free use has to rewrite the labels, as it is the one that ends "FREE". It must
    // follow the effect, since the label is chosen by the use count read at that moment.
    UpdateBuffersPrice();
    return;
  }
  if (Progress::Coins() < booster.price) {
    auto& ads = GameAdsManager::Instance();
    if (!ads.IsRADValid()) {
      Toast(kAdNotReady);
      return;
    }
    // The advert finishes later, so the callback takes the HUD from WhileAlive instead of
    // capturing this. The effect runs only on success, and no coins are taken on this path.
    ads.ShowRAD("Booster_Item", WhileAlive(*this, [apply](GameUIController& hud, bool success) {
                  if (success) (hud.*apply)();
                }));
    return;
  }
  // The price and the booster's use count commit as one.
  GameDataManager::Batch batch;
  // The balance changes before the event goes out, so a listener that reads it finds the reduced
  // amount. The batch stays open until the method returns and therefore covers the effect as well.
  Progress::AddCoins(-booster.price);
  EventManager::Instance().Notify(Events::UpdateCurrencyCount);
  (this->*apply)();
}

void GameUIController::OnClickAddDart() { BuyBooster(BoosterKind::AddDart, &GameUIController::AddDart); }

void GameUIController::OnClickSuperDart() { BuyBooster(BoosterKind::SuperDart, &GameUIController::SuperDart); }

void GameUIController::OnClickTakeAway() { BuyBooster(BoosterKind::TakeAway, &GameUIController::TakeAway); }

// Opens one more slot in the row of dart icons and lights one more icon. The icon is the first
// child of its slot. Both lookups return null outside the row or for a slot without a child, so a
// short row only loses the visuals, while the count and the event still go through.
void GameUIController::AddDart() {
  SetActive(BufferButtonForAddDart, false);
  const int darts = Progress::DartsPerLevel();
  const auto slot = [this](int i) -> engine::GameObject* {
    return i >= 0 && i < static_cast<int>(DartsCounterA.size()) ? DartsCounterA[static_cast<size_t>(i)] : nullptr;
  };
  const auto icon = [&slot](int i) -> engine::GameObject* {
    engine::GameObject* s = slot(i);
    return s && s->transform().ChildCount() > 0 ? &s->transform().GetChild(0)->gameObject() : nullptr;
  };
  // Regular slots are 0 to darts - 1, so index darts is the extra one. Its icon starts hidden
  // because the added dart may belong in a lower slot that has already been emptied.
  if (engine::GameObject* extra = slot(darts)) {
    extra->SetActive(true);
    if (engine::GameObject* extraIcon = icon(darts)) extraIcon->SetActive(false);
  }
  // Just after the highest icon still shown.
  int a = darts;
  while (slot(a - 1) && icon(a - 1) && !icon(a - 1)->ActiveSelf()) --a;
  // With 5 darts and icons 0 and 1 still shown, the walk goes from 5 down to 2 and icon 2 lights
  // up. With none thrown it stays at 5, the extra slot. With all thrown it stops at 0, where the
  // lookup of slot -1 gives null.
  if (engine::GameObject* newIcon = icon(a)) {
    newIcon->SetActive(true);
    StartRoutine(HighlightDartAni(newIcon));
  }
  // Raised before the event so that listeners see the new count. From here on
  // SetBufferButtonsStatus no longer brings this button back.
  ++SurplusDartCount;
  EventManager::Instance().Notify(Events::AddDart);
}

// Swells the icon to four times its scale and back, one step a frame. The speed is a multiple of
// the starting scale, so each way covers 3 * s0 at 6 * s0 per second, half a second whatever the
// size. Only x is read, and the result is applied to all three axes.
engine::Routine GameUIController::HighlightDartAni(engine::GameObject* icon) {
  const float s0 = icon->transform().LocalScale().x;
  float speed = 6.0f * s0;
  const float maximum = 4.0f * s0;
  float size = s0;
  while (true) {
    size += speed * engine().time().deltaTime;
    bool done = false;
    if (size >= maximum) {
      size = maximum;
      speed = -speed;
    } else if (size <= s0) {
      // Clamped before the last write, so the icon ends at exactly its starting scale however long
      // the final frame was.
      size = s0;
      done = true;
    }
    icon->transform().SetLocalScale(glm::vec3(size));
    if (done) co_return;
    co_await engine::NextFrame{};
  }
}

// Changes only the HUD and leaves the rest to listeners of the event. The buttons go away first,
// so no second booster can be tapped while this one is pending.
void GameUIController::SuperDart() {
  SetActive(HintForSuperDart, true);
  SetBufferButtonsStatus(false);
  EventManager::Instance().Notify(Events::SuperDart);
}

void GameUIController::TakeAway() {
  SetActive(HintForTakeAway, true);
  SetBufferButtonsStatus(false);
  EventManager::Instance().Notify(Events::TakeAway);
}

// Reverses both HUD steps of TakeAway. The conditions are tested afresh, so with no suitable rival
// dart left the take-away button stays hidden.
void GameUIController::OnTakeAwayFinish(const EventMessage*) {
  SetActive(HintForTakeAway, false);
  SetBufferButtonsStatus(true);
}

void GameUIController::OnBeginAim(const EventMessage*) { SetBufferButtonsStatus(false); }

// The price shown is that of the next step, computed from the level held now, as BuyUpgrade does
// when it charges.
void GameUIController::UpdateLevelUps() {
  const auto write = [](engine::ui::Text* level, engine::ui::Text* price, const char* key) {
    const int32_t l = GameDataManager::Instance().GetIntValue(key);
    if (level) level->text = "Lv. " + std::to_string(l);
    if (price) price->text = std::to_string(GameDataManager::Price::UpgradePrice(l));
  };
  write(LvTextInLevelUpOfflineProfit, PriceTextInLevelUpOfflineProfit, Key::OfflineProfitLevel);
  write(LvTextInLevelUpShockWave, PriceTextInLevelUpShockWave, Key::ShockWaveLevel);
}

// Upgrades have no free first use, so the balance alone decides between coins and advert.
void GameUIController::UpdateLevelUpsAdStatus() {
  const int32_t balance = Progress::Coins();
  const auto update = [&](const char* key, engine::GameObject* coin, engine::GameObject* ad, engine::GameObject* invalid) {
    const int32_t price = GameDataManager::Price::UpgradePrice(GameDataManager::Instance().GetIntValue(key));
    ShowPayMode(balance < price, coin, ad, invalid);
  };
  update(Key::OfflineProfitLevel, CoinLabelInLevelUpOfflineProfit, AdLabelInLevelUpOfflineProfit,
         InvalidLayerInLevelUpOfflineProfit);
  update(Key::ShockWaveLevel, CoinLabelInLevelUpShockWave, AdLabelInLevelUpShockWave, InvalidLayerInLevelUpShockWave);
}

// Pays with coins when they reach and with an advert otherwise. The level is read once at the
// start, and both the price and the new level derive from that reading.
void GameUIController::BuyUpgrade(const char* levelKey) {
  auto& data = GameDataManager::Instance();
  const int32_t level = data.GetIntValue(levelKey);
  const int32_t price = GameDataManager::Price::UpgradePrice(level);
  if (Progress::Coins() < price) {
    auto& ads = GameAdsManager::Instance();
    if (!ads.IsRADValid()) {
      Toast(kAdNotReady);
      return;
    }
    ads.ShowRAD("Upgrade", WhileAlive(*this, [levelKey, level](GameUIController& hud, bool success) {
                  if (!success) return;
                  // Counts from the level at the time of the tap, not from the one stored when the
                  // advert ends: a tap at level 4 stores 5 even if the level has changed
                  // meanwhile.
                  GameDataManager::Instance().SetIntValue(levelKey, NextUpgradeLevel(level));
                  hud.UpdateLevelUps();
                }));
    return;
  }
  {
    // The price and the new level commit as one.
    GameDataManager::Batch batch;
    Progress::AddCoins(-price);
    EventManager::Instance().Notify(Events::UpdateCurrencyCount);
    data.SetIntValue(levelKey, NextUpgradeLevel(level));
  }
  // Runs after the inner block has closed the batch, so redrawing the labels is not part of the
  // commit.
  UpdateLevelUps();
}

void GameUIController::OnClickLevelUpOfflineProfit() { BuyUpgrade(Key::OfflineProfitLevel); }

void GameUIController::OnClickLevelUpShockWave() { BuyUpgrade(Key::ShockWaveLevel); }

// A null message counts as a profit of 0. The reward is stored before the popup is checked,
// because OnClickGotOfflineProfit pays from that field and not from the label.
void GameUIController::ShowOfflineProfitPopup(const EventMessage* msg) {
  OfflineProfitReward = msg ? msg->GetParam<int>() : 0;
  SetText(NumberInOfflineProfitPopup, OfflineProfitReward);
  if (!OfflineProfitPopup) return;
  OfflineProfitPopup->SetActive(true);
  // Set to zero first so that the tween has something to grow from.
  OfflineProfitPopup->transform().SetLocalScale(glm::vec3(0.0f));
  engine().tweens().Scale(*OfflineProfitPopup, glm::vec3(1.0f), kPopupSeconds);
}

void GameUIController::OnClickGotOfflineProfit() {
  // Paid once: a second tap while the popup shrinks finds nothing left to pay.
  const int reward = std::exchange(OfflineProfitReward, 0);
  if (OfflineProfitPopup) engine().tweens().Scale(*OfflineProfitPopup, glm::vec3(0.0f), kPopupSeconds);
  // The popup shrinks even when nothing is owed, but a reward of zero or less moves no coins and
  // sends no event.
  if (reward <= 0) return;
  Progress::AddCoins(reward);
  EventManager::Instance().Notify(Events::UpdateCurrencyCount);
}
