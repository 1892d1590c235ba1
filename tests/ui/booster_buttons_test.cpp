// The booster and upgrade buttons and the offline-profit popup: when they show, what they cost, how they are
// paid (free first, coins, a rewarded advert) and what they announce.
#include <string>
#include <vector>

#include "actors/dart.h"
#include "core/booster_table.h"
#include "scenes/boosters_layout.h"
#include "tests/ui/hud_fixture.h"

namespace hud_test {
namespace {

using Key = GameDataManager::DataKey;

// Counts the booster events the buttons publish.
class BoosterProbe : public MessageSystemBehaviour {
 public:
  int addDart = 0, superDart = 0, takeAway = 0;
  void OnCreate() override {
    RegisterEvent<&BoosterProbe::OnAddDart>(Events::AddDart);
    RegisterEvent<&BoosterProbe::OnSuperDart>(Events::SuperDart);
    RegisterEvent<&BoosterProbe::OnTakeAway>(Events::TakeAway);
  }
  // As the level controller does when it applies one.
  void OnAddDart(const EventMessage*) { ++addDart, BoosterTable::CountUse(BoosterKind::AddDart); }
  void OnSuperDart(const EventMessage*) { ++superDart, BoosterTable::CountUse(BoosterKind::SuperDart); }
  void OnTakeAway(const EventMessage*) { ++takeAway, BoosterTable::CountUse(BoosterKind::TakeAway); }
};

class BoosterButtonsTest : public HudTest {
 protected:
  void Play(int level, int coins, LevelType type = LevelType::Default) {
    Build(level, type, [coins](engine::Engine&) { GameDataManager::Instance().SetIntValue(Key::CurrencyCount, coins); });
    boosters = &engine().CreateObject("BoosterProbe").AddComponent<BoosterProbe>();
    InitLevel();
    harness().TapButton(HudNames::TapToStartButton);
  }
  // A dart in play as the HUD learns of it: an inactive object that never runs, registered by its event.
  Dart& DartInPlay(int type, Dart* on = nullptr) {
    engine::GameObject& object = engine().CreateObject("FakeDart");
    object.SetActive(false);
    Dart& dart = object.AddComponent<Dart>();
    dart.DartType = type;
    dart.Used = true;
    if (on) {
      dart.DartConnectTo = on;
      on->DartConnectBy = &dart;
    }
    EventManager::Instance().Notify(Events::RegisterDart, EventMessage(&dart));
    return dart;
  }
  void PlayersTurn() { EventManager::Instance().Notify(Events::TurnPlayer, EventMessage(human)); }
  int Coins() { return GameDataManager::Instance().GetIntValue(Key::CurrencyCount); }
  bool ShownByName(std::string_view name) { return Shown(engine().FindByName(name)); }
  BoosterProbe* boosters = nullptr;
};

TEST_F(BoosterButtonsTest, ButtonsShowAtThePlayersTurnWhereBoostersExist) {
  struct Case {
    int level;
    LevelType type;
    bool shown;
  };
  for (const Case& c : {Case{1, LevelType::Default, false}, Case{2, LevelType::Default, true},
                        Case{10, LevelType::Match, true}, Case{5, LevelType::Reward, false},
                        Case{7, LevelType::Challenge_Stack, false}}) {
    Play(c.level, 0, c.type);
    DartInPlay(1);
    PlayersTurn();
    EXPECT_EQ(ShownByName(BoosterNames::AddDart), c.shown) << c.level;
    EXPECT_EQ(ShownByName(BoosterNames::SuperDart), c.shown) << c.level;
    EXPECT_EQ(ShownByName(BoosterNames::TakeAway), c.shown) << c.level;
    // Aiming and throwing hide them.
    EventManager::Instance().Notify(Events::OnBeginAim);
    EXPECT_FALSE(ShownByName(BoosterNames::AddDart)) << c.level;
  }
}

TEST_F(BoosterButtonsTest, SuperDartAndTakeAwayNeedSomethingToActOn) {
  Play(4, 0);
  PlayersTurn();
  EXPECT_FALSE(ShownByName(BoosterNames::SuperDart));
  EXPECT_FALSE(ShownByName(BoosterNames::TakeAway));
  // The player's own lone dart: a super dart target, nothing to take away.
  Dart& mine = DartInPlay(0);
  PlayersTurn();
  EXPECT_TRUE(ShownByName(BoosterNames::SuperDart));
  EXPECT_FALSE(ShownByName(BoosterNames::TakeAway));
  // A rival dart on top of it: no lone dart left, but the top one can be taken away.
  EventManager::Instance().Notify(Events::OnBeginAim);
  DartInPlay(1, &mine);
  PlayersTurn();
  EXPECT_FALSE(ShownByName(BoosterNames::SuperDart));
  EXPECT_TRUE(ShownByName(BoosterNames::TakeAway));
}

TEST_F(BoosterButtonsTest, FirstUseFreeThenCoinsThenAnAdvert) {
  ScriptedAds ads;
  GameAdsManager::Instance().SetBackend(&ads);
  GameConfig::InitedSDK = true;
  Play(4, 600);
  DartInPlay(1);
  PlayersTurn();
  EXPECT_EQ(hud->PriceTextForSuperDart->text, "FREE");
  EXPECT_TRUE(Shown(hud->CoinLabelInSuperDart));

  // Free: the super dart applies at once, its hint shows, the price appears, no coin is taken.
  harness().TapButton(BoosterNames::SuperDart);
  EXPECT_EQ(boosters->superDart, 1);
  EXPECT_TRUE(Shown(hud->HintForSuperDart));
  EXPECT_EQ(hud->PriceTextForSuperDart->text, "500");
  EXPECT_EQ(Coins(), 600);
  EXPECT_FALSE(ShownByName(BoosterNames::SuperDart));

  // Coins: 600 pay 500, the HUD shows 100.
  PlayersTurn();
  harness().TapButton(BoosterNames::SuperDart);
  EXPECT_EQ(boosters->superDart, 2);
  EXPECT_EQ(Coins(), 100);
  EXPECT_EQ(hud->CurrencyCountTexts[0]->text, "100");

  // Not enough coins: advert mode, greyed out without a loaded advert, and a tap says so.
  PlayersTurn();
  harness().Step();
  EXPECT_TRUE(Shown(hud->AdLabelInSuperDart));
  EXPECT_FALSE(Shown(hud->CoinLabelInSuperDart));
  EXPECT_TRUE(Shown(hud->InvalidLayerInSuperDart));
  harness().TapButton(BoosterNames::SuperDart);
  EXPECT_EQ(harness().TextOf("ToastText"), "Ad is not ready!");
  EXPECT_EQ(boosters->superDart, 2);

  // With an advert: closed early changes nothing; watched, the booster applies and no coin is taken.
  ads.rewardedLoaded = true;
  harness().Step();
  EXPECT_FALSE(Shown(hud->InvalidLayerInSuperDart));
  harness().TapButton(BoosterNames::SuperDart);
  EXPECT_EQ(ads.lastPlacement, "Booster_Item");
  ads.FinishRewarded(false);
  EXPECT_EQ(boosters->superDart, 2);
  harness().TapButton(BoosterNames::SuperDart);
  ads.FinishRewarded(true);
  EXPECT_EQ(boosters->superDart, 3);
  EXPECT_EQ(Coins(), 100);
}

TEST_F(BoosterButtonsTest, AddedDartTakesTheSlotAfterTheIconsLeftOncePerLevel) {
  Play(4, 1000);
  // One of three darts thrown: icons 0 and 1 left.
  EventManager::Instance().Notify(Events::OnPlayerThrowFinish, EventMessage(human));
  PlayersTurn();
  harness().TapButton(BoosterNames::AddDart);
  EXPECT_EQ(boosters->addDart, 1);
  EXPECT_EQ(hud->SurplusDartCount, 1);
  EXPECT_EQ(Icons(hud->DartsCounterA), "|||.  ");
  EXPECT_FALSE(ShownByName(BoosterNames::AddDart));
  // The new icon swells and settles back to its size.
  engine::Transform& icon = *hud->DartsCounterA[2]->transform().GetChild(0);
  harness().StepSeconds(0.5f);
  EXPECT_GT(icon.LocalScale().x, 3.0f);
  harness().StepSeconds(0.6f);
  EXPECT_FLOAT_EQ(icon.LocalScale().x, 1.0f);
  // Never again in this level, whatever the coins.
  PlayersTurn();
  EXPECT_FALSE(ShownByName(BoosterNames::AddDart));
}

TEST_F(BoosterButtonsTest, UpgradeCostsItsLevelTimesTheLevelUpPrice) {
  Build(4, LevelType::Default, [](engine::Engine&) {
    GameDataManager::Instance().SetIntValue(Key::CurrencyCount, 1000);
    GameDataManager::Instance().SetIntValue(Key::OfflineProfitLevel, 3);
  });
  InitLevel();
  EXPECT_EQ(hud->LvTextInLevelUpOfflineProfit->text, "Lv. 3");
  EXPECT_EQ(hud->PriceTextInLevelUpOfflineProfit->text, "450");
  EXPECT_EQ(hud->LvTextInLevelUpShockWave->text, "Lv. 1");
  harness().TapButton(BoosterNames::LevelUpOfflineProfit);
  EXPECT_EQ(GameDataManager::Instance().GetIntValue(Key::OfflineProfitLevel), 4);
  EXPECT_EQ(hud->LvTextInLevelUpOfflineProfit->text, "Lv. 4");
  EXPECT_EQ(hud->PriceTextInLevelUpOfflineProfit->text, "600");
  EXPECT_EQ(Coins(), 550);
  // 550 do not reach 600: advert mode, and without an advert nothing is bought.
  harness().Step();
  EXPECT_TRUE(Shown(hud->AdLabelInLevelUpOfflineProfit));
  harness().TapButton(BoosterNames::LevelUpOfflineProfit);
  EXPECT_EQ(harness().TextOf("ToastText"), "Ad is not ready!");
  EXPECT_EQ(GameDataManager::Instance().GetIntValue(Key::OfflineProfitLevel), 4);
  // The start screen's tap layer never saw the taps.
  EXPECT_EQ(probe->tapToStart, 0);
}

TEST_F(BoosterButtonsTest, OfflineProfitIsPaidOnce) {
  Build(4, LevelType::Default, [](engine::Engine&) { GameDataManager::Instance().SetIntValue(Key::CurrencyCount, 10); });
  EventManager::Instance().Notify(Events::ShowOfflineProfitPopup, EventMessage(110));
  harness().StepSeconds(0.6f);
  EXPECT_EQ(harness().TextOf("NumberInOfflineProfitPopup"), "110");
  harness().TapButton(BoosterNames::CollectOfflineProfit);
  EXPECT_EQ(Coins(), 120);
  EXPECT_EQ(hud->CurrencyCountTexts[0]->text, "120");
  // A second tap while the popup shrinks pays nothing more.
  hud->OnClickGotOfflineProfit();
  EXPECT_EQ(Coins(), 120);
  harness().StepSeconds(0.6f);
  EXPECT_EQ(hud->OfflineProfitPopup->transform().LocalScale().x, 0.0f);
}

}  // namespace
}  // namespace hud_test
