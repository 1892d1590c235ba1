/*
 * Holds the text keys that tie a publisher on the event bus to its handlers. A component passes
 * one of these constants to RegisterEvent, which registers the handler on the bus and records it
 * under the same text, and a publisher reaches it by using the same constant. The names are
 * compile-time views of string literals, so they need no set-up, have no order of initialisation
 * and stay valid for the whole run. There is no state here, and nothing has to be created before
 * use.
 */
#pragma once
// The name of every bus event. Publishers and handlers use these constants, never retyped strings.
#include <string_view>

// Used only as a scope for the names. The static constexpr members are implicitly inline, so any
// number of source files can include this header without duplicate definitions.
struct MessageSystemEvents {
  // The text repeats the scope: Game::TurnPlayer is "Game.TurnPlayer". Two constants with equal
  // text would be one event to a component's record, and its second registration would throw
  // std::logic_error.
  struct Game {
    static constexpr std::string_view NextLevel = "Game.NextLevel";
    static constexpr std::string_view Replay = "Game.Replay";
    static constexpr std::string_view SkipLevel = "Game.SkipLevel";
    static constexpr std::string_view ChangeGameStatus = "Game.ChangeGameStatus";
    static constexpr std::string_view MakeCameraFollowObj = "Game.MakeCameraFollowObj";
    static constexpr std::string_view SetFieldOfViewOffset = "Game.SetFieldOfViewOffset";
    static constexpr std::string_view OnPlayerThrow = "Game.OnPlayerThrow";
    static constexpr std::string_view OnPlayerThrowFinish = "Game.OnPlayerThrowFinish";
    static constexpr std::string_view TurnPlayer = "Game.TurnPlayer";
    static constexpr std::string_view NoMoreDarts = "Game.NoMoreDarts";
    static constexpr std::string_view RegisterDart = "Game.RegisterDart";
    static constexpr std::string_view UnregisterDart = "Game.UnregisterDart";
    static constexpr std::string_view OnGetWinner = "Game.OnGetWinner";
    static constexpr std::string_view ShowFinalMarks = "Game.ShowFinalMarks";
    static constexpr std::string_view UpdateMarks = "Game.UpdateMarks";
    static constexpr std::string_view SetGuideStatus = "Game.SetGuideStatus";
    static constexpr std::string_view ShowTutorial = "Game.ShowTutorial";
    // Progress::AddCoins only stores the balance and publishes nothing, so its caller sends this
    // one.
    static constexpr std::string_view UpdateCurrencyCount = "Game.UpdateCurrencyCount";
    static constexpr std::string_view SetCurrencyCount = "Game.SetCurrencyCount";
    static constexpr std::string_view AddDart = "Game.AddDart";
    static constexpr std::string_view SuperDart = "Game.SuperDart";
    static constexpr std::string_view TakeAway = "Game.TakeAway";
    static constexpr std::string_view BlowAway = "Game.BlowAway";
    static constexpr std::string_view OnTakeAwayFinish = "Game.OnTakeAwayFinish";
    static constexpr std::string_view OnInitMarkAddersFinish = "Game.OnInitMarkAddersFinish";
    static constexpr std::string_view TapToStart = "Game.TapToStart";
    static constexpr std::string_view OnBeginAim = "Game.OnBeginAim";
    static constexpr std::string_view ShowOfflineProfitPopup = "Game.ShowOfflineProfitPopup";
    static constexpr std::string_view OnInitLevelFinish = "Game.OnInitLevelFinish";
    static constexpr std::string_view OnGetRewardCoin = "Game.OnGetRewardCoin";
    static constexpr std::string_view OnSelectSkin = "Game.OnSelectSkin";
    static constexpr std::string_view OnBalloonBomb = "Game.OnBalloonBomb";
    static constexpr std::string_view AddChallengeDartsCounter = "Game.AddChallengeDartsCounter";
    static constexpr std::string_view ShowChallengesListDialog = "Game.ShowChallengesListDialog";
  };
  // The "UI." prefix keeps these apart from the names above, even if both groups came to use the
  // same last part.
  struct UI {
    static constexpr std::string_view AddDialog = "UI.AddDialog";
    static constexpr std::string_view RemoveDialog = "UI.RemoveDialog";
    static constexpr std::string_view OnFirstTouchDown = "UI.OnFirstTouchDown";
  };
};
