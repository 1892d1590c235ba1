// The level finish dialog: the bonus by the multiplier pointer or the doubling button, the skin progress and
// its offer, the rank roll, the match bracket and champion panel, and what its next button stores, once.
#include <string>
#include <vector>

#include "actors/match_manager.h"
#include "core/game_skin_manager.h"
#include "engine/ui/graphics.h"
#include "engine/ui/rect_transform.h"
#include "scenes/finish_layout.h"
#include "tests/ui/hud_fixture.h"
#include "ui/game_finish_dialog.h"
#include "ui/match_board.h"
#include "ui/rank_manager.h"

namespace hud_test {
namespace {

using Key = GameDataManager::DataKey;

class FinishDialogTest : public HudTest {
 protected:
  // A won level of `type` at stored level 12 that earned `base` coins, with `coins` in the balance; steps
  // until the dialog is up.
  void Win(LevelType type, int base, int coins, const std::function<void()>& before = nullptr) {
    Build(12, type, [coins](engine::Engine&) { GameDataManager::Instance().SetIntValue(Key::CurrencyCount, coins); });
    if (before) before();
    InitLevel();
    CurrentLevelData::Instance().RewardCurrencyCount = base;
    EventManager::Instance().Notify(Events::ChangeGameStatus, EventMessage(GameStatus::Win));
    ASSERT_TRUE(harness().StepUntil([this] { return Shown(hud->FinishDialog); }, 60 * 4));
    // Its first frame: the dialog has started.
    harness().Step();
    dialog = hud->FinishDialog->GetComponent<GameFinishDialog>();
  }
  int Coins() { return GameDataManager::Instance().GetIntValue(Key::CurrencyCount); }
  // Unlocking skin `id` with `done` of its levels already won.
  static void Unlocking(const std::string& id, int done) {
    auto& data = GameDataManager::Instance();
    GameSkinManager::Instance();
    data.SetStringValue(Key::UnlockingSkin, id);
    data.SetIntValue(Key::UnlockingSkinFinishLevels, done);
  }
  GameFinishDialog* dialog = nullptr;
};

TEST_F(FinishDialogTest, ThePointersZoneSetsWhatTheBonusAdvertPays) {
  struct Case {
    float pointer;
    int total;
  };
  // Base 100: the middle fifth pays 5 x in all, the next two fifths 3 x, the ends 2 x.
  for (const Case& c : {Case{0.5f, 500}, Case{0.55f, 500}, Case{0.7f, 300}, Case{0.3f, 300}, Case{0.95f, 200},
                        Case{0.0f, 200}}) {
    ScriptedAds ads;
    ads.rewardedLoaded = true;
    GameAdsManager::Instance().SetBackend(&ads);
    GameConfig::InitedSDK = true;
    Win(LevelType::Reward, 100, 1000);
    dialog->PointAniProgress = c.pointer;
    dialog->EnablePointAni = true;
    harness().Step();
    // Freeze it where it stands: the next frame's sweep is undone by putting it back.
    dialog->EnablePointAni = false;
    dialog->PointAniProgress = c.pointer;
    dialog->EnablePointAni = true;
    harness().TapButton(FinishNames::BonusButton);
    EXPECT_FALSE(dialog->EnablePointAni) << c.pointer;
    EXPECT_EQ(harness().TextOf("MultipleCoinsButton"), std::to_string(c.total)) << c.pointer;
    EXPECT_EQ(ads.lastPlacement, "End_Level_Winnings");
    ads.FinishRewarded(true);
    // The bonus at once, the base as the dialog moves on; the label shows the whole.
    EXPECT_EQ(Coins(), 1000 + c.total) << c.pointer;
    EXPECT_EQ(harness().TextOf("CoinTextInRewardCoins"), std::to_string(c.total)) << c.pointer;
    harness().StepSeconds(1.8f);
    EXPECT_EQ(probe->nextLevel, 1) << c.pointer;
  }
}

TEST_F(FinishDialogTest, TheBonusAdvertClosedEarlyLetsThePointerMoveOn) {
  ScriptedAds ads;
  ads.rewardedLoaded = true;
  GameAdsManager::Instance().SetBackend(&ads);
  GameConfig::InitedSDK = true;
  Win(LevelType::Reward, 100, 0);
  harness().TapButton(FinishNames::BonusButton);
  const float frozen = dialog->PointAniProgress;
  harness().Step(5);
  EXPECT_EQ(dialog->PointAniProgress, frozen);
  ads.FinishRewarded(false);
  harness().Step(5);
  EXPECT_NE(dialog->PointAniProgress, frozen);
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(probe->nextLevel, 0);
}

TEST_F(FinishDialogTest, TheDoublingVariantPaysOneBaseMore) {
  ScriptedAds ads;
  ads.rewardedLoaded = true;
  GameAdsManager::Instance().SetBackend(&ads);
  GameConfig::InitedSDK = true;
  GameConfig::MultipleReward = false;
  Win(LevelType::Reward, 100, 0);
  EXPECT_FALSE(Shown(dialog->MultipleCoins));
  EXPECT_EQ(harness().TextOf("DoubleCoinsButton"), "200");
  harness().TapButton(FinishNames::DoubleButton);
  ads.FinishRewarded(true);
  harness().StepSeconds(1.8f);
  EXPECT_EQ(Coins(), 200);
}

TEST_F(FinishDialogTest, NextPaysTheBaseOnceWithTheCoinRain) {
  Win(LevelType::Reward, 40, 100);
  harness().StepSeconds(2.1f);
  harness().TapButton(DialogNames::NextButton);
  EXPECT_EQ(Coins(), 140);
  // A second tap (and a late path of any other button) pays nothing.
  dialog->NextLevel();
  dialog->TryIt();
  EXPECT_EQ(Coins(), 140);
  // Sixteen coins burst out and fly into the HUD's coin label; the label shows the new balance at 1.05 s.
  harness().StepSeconds(0.9f);
  int inLabel = 0;
  for (engine::Transform* child : hud->CurrencyLabel->transform().Children())
    if (child->gameObject().name == "RainCoin") ++inLabel;
  EXPECT_EQ(inLabel, 16);
  EXPECT_EQ(hud->CurrencyCountTexts[0]->text, "100");
  harness().StepSeconds(0.2f);
  EXPECT_EQ(hud->CurrencyCountTexts[0]->text, "140");
  EXPECT_EQ(probe->nextLevel, 0);
  harness().StepSeconds(0.7f);
  EXPECT_EQ(probe->nextLevel, 1);
}

TEST_F(FinishDialogTest, NoBaseRewardMovesOnAtOnce) {
  Win(LevelType::Reward, 0, 100);
  harness().StepSeconds(2.1f);
  harness().TapButton(DialogNames::NextButton);
  EXPECT_EQ(probe->nextLevel, 1);
  EXPECT_EQ(Coins(), 100);
}

TEST_F(FinishDialogTest, SkinProgressCountsUpAndOffersTheSkinWhenComplete) {
  struct Case {
    int unlocked;  // skins already unlocked: 3 levels for the first skin, 5 after
    int done;      // levels already won towards it
    const char* first;  // the text on the dialog's first frame
    int after;  // percent the bar counts up to, one percent a frame
    bool complete;
  };
  for (const Case& c : {Case{0, 0, "1%", 33, false}, Case{0, 1, "34%", 66, false}, Case{0, 2, "67%", 100, true},
                        Case{1, 3, "61%", 80, false}, Case{1, 4, "81%", 100, true}}) {
    Win(LevelType::Reward, 100, 500, [&c] {
      if (c.unlocked) GameSkinManager::Instance().UnlockSkin("0");
      Unlocking("7", c.done);
    });
    ASSERT_TRUE(Shown(dialog->SkinPart));
    EXPECT_EQ(dialog->SkinIcon->sprite, "Skin/Icon/7");
    EXPECT_EQ(harness().TextOf("Percent"), c.first) << c.done;
    harness().Step(60);
    EXPECT_EQ(harness().TextOf("Percent"), std::to_string(c.after) + "%") << c.done;
    EXPECT_EQ(dialog->UnlockedNewSkin, c.complete) << c.done;
    EXPECT_EQ(Shown(dialog->TryItButton), c.complete);
    // The offer replaces the bonus.
    EXPECT_EQ(Shown(dialog->MultipleCoinsButton), !c.complete);
  }
}

TEST_F(FinishDialogTest, TheOfferedSkinByCoinsSpendsTheBaseReward) {
  struct Case {
    int coins;
    bool byCoins;
  };
  // The coin way: balance + base one short of 1000 offers the advert button instead.
  for (const Case& c : {Case{900, true}, Case{899, false}}) {
    Win(LevelType::Reward, 100, c.coins, [] {
      auto& data = GameDataManager::Instance();
      GameSkinManager::Instance();
      data.SetIntValue(std::string(Key::SkinUnlockWayPre) + "7", GameSkinManager::SkinUnlockWayCoin);
      Unlocking("7", 2);
    });
    // The HUD shows the balance after this level at once: this path has no coin rain.
    EXPECT_EQ(hud->CurrencyCountTexts[0]->text, std::to_string(c.coins + 100));
    EXPECT_EQ(Shown(dialog->EnableSkinByCoinsButton), c.byCoins);
    EXPECT_EQ(Shown(dialog->EnableSkinByAdButton), !c.byCoins);
    if (!c.byCoins) continue;
    harness().TapButton(FinishNames::SkinByCoinsButton);
    auto& skins = GameSkinManager::Instance();
    EXPECT_TRUE(skins.IsSkinUnlock("7"));
    EXPECT_TRUE(skins.IsSkinValid("7"));
    EXPECT_EQ(GameDataManager::Instance().GetStringValue(Key::CurrentSkin), "7");
    EXPECT_EQ(Coins(), 0);
    // On at once, and the level went to the next skin's count.
    EXPECT_EQ(probe->nextLevel, 1);
    EXPECT_NE(skins.GetUnlockingSkinId(), "7");
    EXPECT_EQ(skins.GetUnlockingSkinFinishLevels(), 1);
  }
}

TEST_F(FinishDialogTest, NextUnlocksACompletedSkinWithoutMakingItUsable) {
  Win(LevelType::Reward, 100, 0, [] { Unlocking("7", 2); });
  harness().StepSeconds(2.1f);
  harness().TapButton(DialogNames::NextButton);
  auto& skins = GameSkinManager::Instance();
  EXPECT_TRUE(skins.IsSkinUnlock("7"));
  EXPECT_FALSE(skins.IsSkinValid("7"));
  EXPECT_EQ(skins.UnlockSkinLevels(), 5);
  EXPECT_EQ(Coins(), 100);
  EXPECT_EQ(probe->nextLevel, 1);
}

TEST_F(FinishDialogTest, TheRankRollsFromTheOldPlaceToTheNewOne) {
  Win(LevelType::Default, 100, 0, [] {
    CurrentLevelData::Instance().OriginRank = 120;
    CurrentLevelData::Instance().NewRank = 100;
  });
  RankManager& rank = *dialog->RankRef;
  ASSERT_EQ(rank.RankItems.size(), 25u);
  EXPECT_EQ(rank.RankItems.front()->gameObject().name, "98");
  EXPECT_EQ(rank.RankItems.back()->gameObject().name, "122");
  EXPECT_EQ(rank.YourRankItem->TextInRight->text, "YOU");
  EXPECT_EQ(rank.YourRankItem->TextInLeft->text, "# 120");
  EXPECT_FALSE(rank.RankItems[2]->Content->ActiveSelf()) << "the new place's row waits empty";
  // 0.5 s, then 0.5 s more, then 0.2 s of roll.
  harness().StepSeconds(1.3f);
  auto* list = rank.ItemContainer->GetComponent<engine::ui::RectTransform>();
  EXPECT_NEAR(list->anchoredPosition.y, -2500.0f, 1.0f);
  EXPECT_EQ(rank.YourRankItem->TextInLeft->text, "# 100");
}

TEST_F(FinishDialogTest, RankNearTheTopHidesPlacesThatDoNotExist) {
  Win(LevelType::Default, 100, 0, [] {
    CurrentLevelData::Instance().OriginRank = 3;
    CurrentLevelData::Instance().NewRank = 1;
  });
  RankManager& rank = *dialog->RankRef;
  ASSERT_EQ(rank.RankItems.size(), 7u);
  for (int i : {0, 1, 2}) EXPECT_FALSE(rank.RankItems[static_cast<size_t>(i)]->Content->ActiveSelf()) << i;
  EXPECT_TRUE(rank.RankItems[3]->Content->ActiveSelf());
}

TEST_F(FinishDialogTest, TheBracketFillsAsTheSeriesGoesOnAndTheThirdWinCrowns) {
  struct Case {
    int storedBefore;
    const char* semi;
    const char* final;
    bool champion;
  };
  for (const Case& c : {Case{0, "YOU", "?", false}, Case{1, "YOU", "YOU", false}, Case{2, "", "", true}}) {
    Win(LevelType::Match, 100, 0, [&c] {
      auto& data = GameDataManager::Instance();
      MatchManager::Instance().ResetMatch();
      data.SetIntValue(Key::PlayerMatchStatus, c.storedBefore);
      data.SetIntValue(Key::ChampionCount, 4);
      // As the level controller's win step leaves it: one round more than stored.
      CurrentLevelData::Instance().PlayerMatchStatus = c.storedBefore + 1;
    });
    // The bracket fills when it starts, on the frame after the dialog showed it.
    harness().Step();
    EXPECT_EQ(Shown(dialog->Champion), c.champion) << c.storedBefore;
    EXPECT_EQ(Shown(dialog->MatchBoard), !c.champion) << c.storedBefore;
    if (!c.champion) {
      const auto& board = *dialog->MatchBoard->GetComponent<MatchBoard>();
      const auto opponents = MatchManager::Instance().GetOpponentInfos();
      EXPECT_EQ(board.Texts8[0]->text, "YOU");
      EXPECT_EQ(board.Texts8[7]->text, opponents[6].Name);
      EXPECT_EQ(board.Texts4[0]->text, c.semi);
      EXPECT_EQ(board.Texts4[1]->text, opponents[2].Name);
      EXPECT_EQ(board.Texts2[0]->text, c.final);
    }
    harness().StepSeconds(2.1f);
    harness().TapButton(DialogNames::NextButton);
    EXPECT_EQ(GameDataManager::Instance().GetIntValue(Key::PlayerMatchStatus), c.storedBefore + 1);
    EXPECT_EQ(GameDataManager::Instance().GetIntValue(Key::ChampionCount), c.champion ? 5 : 4);
  }
}

}  // namespace
}  // namespace hud_test
