/*
 * Works out a skin's stage from the skin manager and the stored current skin, shows the matching
 * overlay and acts on taps. The entry keeps no copy of its stage: buying or choosing a skin ends
 * in Select, whose event makes the entries read their stage again.
 */
#include "ui/skin_item.h"

#include "core/event_manager.h"
#include "core/game_data_key.h"
#include "core/game_data_manager.h"
#include "core/game_data_price.h"
#include "core/game_skin_manager.h"
#include "core/message_system_events.h"
#include "core/progress.h"
#include "core/skin_catalogue.h"
#include "core/while_alive.h"
#include "engine/engine.h"
#include "engine/ui/graphics.h"
#include "services/game_ads_manager.h"
#include "ui/fail_dialog_parts.h"
#include "ui/toast_canvas.h"

namespace {

using Events = MessageSystemEvents::Game;

void SetActive(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

void Toast(std::string_view text) {
  if (ToastCanvas::Instance) ToastCanvas::Instance->Show(text, 1.0f);
}

bool IsCurrent(const std::string& skinId) {
  return GameDataManager::Instance().GetStringValue(GameDataManager::DataKey::CurrentSkin) == skinId;
}

// The skin is set before the event goes out, because the entries that hear it compare themselves
// with the current skin.
void Select(const std::string& skinId) {
  GameSkinManager::Instance().SetSkin(skinId);
  EventManager::Instance().Notify(Events::OnSelectSkin);
}

}  // namespace

void SkinItem::OnCreate() { RegisterEvent<&SkinItem::OnSelectSkin>(Events::OnSelectSkin); }

void SkinItem::Start() {
  if (ContentImgRef) ContentImgRef->sprite = SkinCatalogue::IconPath(SkinId);
  if (TextInPrice) TextInPrice->text = std::to_string(GameDataManager::Price::Skin);
  RefreshStatus();
}

void SkinItem::Update() {
  const int64_t frame = engine().time().frameCount;
  // Consecutive updates are one frame apart: after frame 10, frame 11 skips the refresh, while a
  // return at frame 50 runs it. The starting value -2 makes even frame 0 refresh.
  if (frame != lastFrame_ + 1) RefreshStatus();
  lastFrame_ = frame;
  ShowAdButtonState(ValidBgInAd, InvalidBgInAd);
}

void SkinItem::OnSelectSkin(const EventMessage*) { RefreshStatus(); }

// The order of the tests ranks the stages: a locked skin shows neither price nor advert, and an
// owned skin that isn't the current one shows no overlay.
void SkinItem::RefreshStatus() {
  SetActive(Selected, false);
  SetActive(LockLayer, false);
  SetActive(Price, false);
  SetActive(Ad, false);
  auto& skins = GameSkinManager::Instance();
  if (!skins.IsSkinUnlock(SkinId)) {
    SetActive(LockLayer, true);
  } else if (!skins.IsSkinValid(SkinId)) {
    SetActive(skins.GetSkinUnlockWay(SkinId) == GameSkinManager::SkinUnlockWayAd ? Ad : Price, true);
  } else if (IsCurrent(SkinId)) {
    SetActive(Selected, true);
  }
}

void SkinItem::OnClick() {
  auto& skins = GameSkinManager::Instance();
  if (!skins.IsSkinUnlock(SkinId)) return;
  if (skins.IsSkinValid(SkinId)) {
    // A tap on the selected skin goes back to the default dart.
    Select(IsCurrent(SkinId) ? std::string() : SkinId);
    return;
  }
  if (skins.GetSkinUnlockWay(SkinId) == GameSkinManager::SkinUnlockWayAd) {
    auto& ads = GameAdsManager::Instance();
    if (!ads.IsRADValid()) {
      Toast("Ad is not ready!");
      return;
    }
    ads.ShowRAD("Shop_Skin", WhileAlive(*this, [](SkinItem& item, bool success) {
                  if (!success) return;
                  // Enabled first, so that the refresh Select sets off finds the skin valid
                  // instead of still on offer.
                  GameSkinManager::Instance().EnableSkin(item.SkinId);
                  Select(item.SkinId);
                }));
    return;
  }
  // A balance equal to the price is enough and ends at zero.
  if (Progress::Coins() < GameDataManager::Price::Skin) {
    Toast("Not Enough Coins!");
    return;
  }
  Progress::AddCoins(-GameDataManager::Price::Skin);
  EventManager::Instance().Notify(Events::UpdateCurrencyCount);
  skins.EnableSkin(SkinId);
  Select(SkinId);
}
