/*
 * Fills the shop grid with one entry per skin id and pays coins for a rewarded advert. Start
 * builds the entries; afterwards each SkinItem looks after its own stage and taps, and the
 * dialog's own update deals only with its advert button.
 */
#include "ui/skins_dialog.h"

#include "core/event_manager.h"
#include "core/game_data_reward.h"
#include "core/game_skin_manager.h"
#include "core/message_system_events.h"
#include "core/progress.h"
#include "core/while_alive.h"
#include "engine/engine.h"
#include "engine/ui/graphics.h"
#include "services/game_ads_manager.h"
#include "ui/dialog_pop.h"
#include "ui/fail_dialog_parts.h"
#include "ui/skin_item.h"

void SkinsDialog::OnCreate() { SkinItems.clear(); }

void SkinsDialog::Start() {
  for (const std::string& id : GameSkinManager::Instance().SkinIds) {
    engine::GameObject& entry = engine().Instantiate(SkinItemTemplate);
    entry.SetActive(true);
    entry.transform().SetParent(SkinItemsContainer ? &SkinItemsContainer->transform() : nullptr, false);
    entry.transform().SetLocalScale(glm::vec3(1.0f));
    if (auto* item = entry.GetComponent<SkinItem>()) {
      // SkinItem::Start looks up its icon by SkinId, so the id has to be in place before that
      // runs.
      item->SkinId = id;
      SkinItems.push_back(item);
    }
  }
  if (TextInRewardCoins) TextInRewardCoins->text = std::to_string(GameDataManager::Reward::CoinsInShop);
}

void SkinsDialog::Update() { ShowAdButtonState(ValidBgInAddCoinsButton, InvalidBgInAddCoinsButton); }

void SkinsDialog::OnClicAddCoinsButton() {
  auto& ads = GameAdsManager::Instance();
  // Unlike a tap on a skin entry, this one ends without a toast when no advert is ready.
  if (!ads.IsRADValid()) return;
  ads.ShowRAD("Shop_Money", WhileAlive(*this, [](SkinsDialog&, bool success) {
                if (!success) return;
                // The coins go in before the event, so that its listeners can read the new total.
                Progress::AddCoins(GameDataManager::Reward::CoinsInShop);
                EventManager::Instance().Notify(MessageSystemEvents::Game::UpdateCurrencyCount);
              }));
}

void SkinsDialog::Show() { gameObject().SetActive(true); }

void SkinsDialog::Close() {
  if (auto* pop = gameObject().GetComponent<DialogPop>())
    pop->Close();
  else
    gameObject().SetActive(false);
}
