// The skin shop: each entry shows its skin's stage and does what that stage allows when tapped.
#include <string>

#include "core/game_skin_manager.h"
#include "tests/ui/hud_fixture.h"
#include "ui/skin_item.h"
#include "ui/skins_dialog.h"

namespace hud_test {
namespace {

using Key = GameDataManager::DataKey;

// Open builds the HUD with a given balance, lets the test arrange the skins, then opens the shop
// through its button and keeps the dialog in shop. Tests tap entries and read the outcome through
// Stage, Coins and Current. A skin goes from locked to offered for coins or an advert, then to
// owned and worn, and the setup callbacks use the skin manager to start it at the stage a test
// needs. Every Open makes a new engine, so entries from an earlier one must not be kept.
class SkinsShopTest : public HudTest {
 protected:
  // Opens the shop at stored level 4 with `coins`; `setup` arranges the skins first.
  void Open(int coins, const std::function<void()>& setup = nullptr) {
    Build(4, LevelType::Default, [coins](engine::Engine&) { GameDataManager::Instance().SetIntValue(Key::CurrencyCount, coins); });
    // Called for its effect and not its result, so the manager is reached on the new engine before
    // setup changes a skin.
    GameSkinManager::Instance();
    // The skins are arranged after the scene is built but before the shop opens, so the entries
    // first appear in the wanted stages.
    if (setup) setup();
    InitLevel();
    harness().TapButton("SkinsButton");
    harness().Step(2);
    shop = engine().FindByName(DialogNames::SkinsDialog)->GetComponent<SkinsDialog>();
  }
  SkinItem& Item(const std::string& id) {
    for (SkinItem* item : shop->SkinItems)
      if (item->SkinId == id) return *item;
    // An unknown id fails the test with its name instead of handing back an invalid reference.
    throw std::runtime_error("no entry " + id);
  }
  // The overlay shown: "lock", "price", "ad", "selected" or "" for an owned skin not in use.
  std::string Stage(const std::string& id) {
    SkinItem& item = Item(id);
    // Overlays are appended, not chosen, so two shown at once give a text such as "lockprice" that
    // matches no expected stage.
    std::string stage;
    if (item.LockLayer->ActiveSelf()) stage += "lock";
    if (item.Price->ActiveSelf()) stage += "price";
    if (item.Ad->ActiveSelf()) stage += "ad";
    if (item.Selected->ActiveSelf()) stage += "selected";
    return stage;
  }
  void TapItem(const std::string& id) {
    Item(id).OnClick();
    // One step passes before the caller reads the entry's new stage.
    harness().Step();
  }
  static void Way(const std::string& id, int way) {
    // The way to get a skin is stored per skin, under the prefix followed by its id.
    GameDataManager::Instance().SetIntValue(std::string(Key::SkinUnlockWayPre) + id, way);
  }
  int Coins() { return GameDataManager::Instance().GetIntValue(Key::CurrencyCount); }
  std::string Current() { return GameDataManager::Instance().GetStringValue(Key::CurrentSkin); }
  SkinsDialog* shop = nullptr;
};

TEST_F(SkinsShopTest, EachEntryShowsItsStage) {
  Open(0, [] {
    auto& skins = GameSkinManager::Instance();
    Way("1", GameSkinManager::SkinUnlockWayCoin);
    Way("2", GameSkinManager::SkinUnlockWayAd);
    // Unlocking only puts a skin on offer, so 1 and 2 stop at their price and advert. Skins 3 and
    // 4 are also enabled and so owned, and 0 is left locked.
    for (const char* id : {"1", "2", "3", "4"}) skins.UnlockSkin(id);
    skins.EnableSkin("3");
    skins.EnableSkin("4");
    skins.SetSkin("4");
  });
  ASSERT_EQ(shop->SkinItems.size(), 12u);
  EXPECT_EQ(Stage("0"), "lock");
  EXPECT_EQ(Stage("1"), "price");
  EXPECT_EQ(Stage("2"), "ad");
  EXPECT_EQ(Stage("3"), "");
  EXPECT_EQ(Stage("4"), "selected");
  EXPECT_EQ(Item("1").TextInPrice->text, "1000");
  EXPECT_EQ(Item("5").ContentImgRef->sprite, "Skin/Icon/5");
}

TEST_F(SkinsShopTest, ACoinSkinCostsAThousandAndIsWornAtOnce) {
  // One coin below the price and exactly the price: 999 must be refused with the skin still on
  // offer, while 1000 buys it and leaves 0.
  for (const int coins : {999, 1000}) {
    Open(coins, [] {
      Way("1", GameSkinManager::SkinUnlockWayCoin);
      GameSkinManager::Instance().UnlockSkin("1");
    });
    TapItem("1");
    if (coins < 1000) {
      EXPECT_EQ(harness().TextOf("ToastText"), "Not Enough Coins!");
      EXPECT_EQ(Stage("1"), "price");
      continue;
    }
    EXPECT_EQ(Coins(), 0);
    // The HUD's own label must follow the purchase, not just the stored balance.
    EXPECT_EQ(hud->CurrencyCountTexts[0]->text, "0");
    EXPECT_EQ(Current(), "1");
    EXPECT_EQ(Stage("1"), "selected");
  }
}

TEST_F(SkinsShopTest, AnAdvertSkinNeedsAWatchedAdvert) {
  ScriptedAds ads;
  GameAdsManager::Instance().SetBackend(&ads);
  GameConfig::InitedSDK = true;
  Open(0, [] {
    Way("2", GameSkinManager::SkinUnlockWayAd);
    GameSkinManager::Instance().UnlockSkin("2");
  });
  // No advert is loaded yet, so this tap can only bring up the message.
  TapItem("2");
  EXPECT_EQ(harness().TextOf("ToastText"), "Ad is not ready!");
  ads.rewardedLoaded = true;
  TapItem("2");
  EXPECT_EQ(ads.lastPlacement, "Shop_Skin");
  // An advert that ends without its reward leaves the skin on offer, and a new tap can try again.
  ads.FinishRewarded(false);
  EXPECT_EQ(Stage("2"), "ad");
  TapItem("2");
  ads.FinishRewarded(true);
  harness().Step();
  // The reward both enables the skin and puts it on, with no further tap.
  EXPECT_EQ(Stage("2"), "selected");
  EXPECT_TRUE(GameSkinManager::Instance().IsSkinValid("2"));
}

TEST_F(SkinsShopTest, TappingTheSelectedSkinGoesBackToThePlainDart) {
  Open(0, [] {
    auto& skins = GameSkinManager::Instance();
    skins.UnlockSkin("3");
    skins.EnableSkin("3");
  });
  TapItem("3");
  EXPECT_EQ(Current(), "3");
  EXPECT_EQ(Stage("3"), "selected");
  // Taking off a worn skin leaves it owned, so the third tap puts it on again although the balance
  // is 0.
  TapItem("3");
  EXPECT_EQ(Current(), "");
  EXPECT_EQ(Stage("3"), "");
  TapItem("3");
  EXPECT_EQ(Current(), "3");
  // Locked skins do nothing.
  TapItem("0");
  // Skin 0 was never unlocked, so tapping it must not replace the worn skin 3.
  EXPECT_EQ(Current(), "3");
}

TEST_F(SkinsShopTest, TheAddCoinsButtonGrantsAThousandForAWatchedAdvert) {
  ScriptedAds ads;
  ads.rewardedLoaded = true;
  GameAdsManager::Instance().SetBackend(&ads);
  GameConfig::InitedSDK = true;
  Open(5);
  EXPECT_EQ(shop->TextInRewardCoins->text, "1000");
  harness().TapButton(DialogNames::AddCoinsButton);
  EXPECT_EQ(ads.lastPlacement, "Shop_Money");
  ads.FinishRewarded(true);
  // Starting from 5 shows that the reward is added to the balance and does not replace it: 5 +
  // 1000 = 1005.
  EXPECT_EQ(Coins(), 1005);
  EXPECT_EQ(hud->CurrencyCountTexts[0]->text, "1005");
}

}  // namespace
}  // namespace hud_test
