/*
 * Checks how a message carries one payload and gives it back through GetParam. An empty message
 * yields the default of the requested type, a fitting type yields the stored value, and any other
 * type tried here throws InvalidCastError. The enums, components and plain struct below serve as
 * payloads that differ in just the ways the type rules tell apart.
 */
#include "core/event_message.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/component.h"

namespace {

// An empty message reads as the enumerator with value zero, so zero has to be a sensible default:
// here Playing, and Default below.
enum class GameStatus { Playing = 0, Fail = 1, Win = 2 };
enum class LevelType { Default = 0, Reward = 1, Match = 2 };
struct Player : engine::Component {};
struct PlayerAI : Player {};
struct Dart : engine::Component {};
// Not a component, so pointers to unrelated plain classes are covered too.
struct Coin {};

TEST(EventMessageTest, AMessageWithoutPayloadReadsAsTheDefaultOfEveryType) {
  const EventMessage msg;
  EXPECT_FALSE(msg.param.has_value());
  EXPECT_EQ(msg.GetParam<bool>(), false);
  EXPECT_EQ(msg.GetParam<int>(), 0);
  EXPECT_EQ(msg.GetParam<float>(), 0.0f);
  EXPECT_EQ(msg.GetParam<GameStatus>(), GameStatus::Playing);
  EXPECT_EQ(msg.GetParam<LevelType>(), LevelType::Default);
  EXPECT_EQ(msg.GetParam<Player*>(), nullptr);
  // The extra parentheses keep the comma between the template arguments from splitting the macro's
  // argument.
  EXPECT_TRUE((msg.GetParam<std::map<int, int>>().empty()));
}

TEST(EventMessageTest, APayloadReadsBackAsItsOwnType) {
  Player player;
  Coin coin;
  EXPECT_EQ(EventMessage(true).GetParam<bool>(), true);
  EXPECT_EQ(EventMessage(-3).GetParam<int>(), -3);
  EXPECT_EQ(EventMessage(0.25f).GetParam<float>(), 0.25f);
  EXPECT_EQ(EventMessage(GameStatus::Win).GetParam<GameStatus>(), GameStatus::Win);
  EXPECT_EQ(EventMessage(&player).GetParam<Player*>(), &player);
  // Reading may add const to the pointee type.
  EXPECT_EQ(EventMessage(&player).GetParam<const Player*>(), &player);
  EXPECT_EQ(EventMessage(&coin).GetParam<Coin*>(), &coin);
  const std::map<int, int> marks{{0, 12}, {1, 30}};
  EXPECT_EQ(EventMessage(marks).GetParam<decltype(marks)>(), marks);
}

TEST(EventMessageTest, ANullObjectIsNoPayload) {
  const EventMessage winner(static_cast<Player*>(nullptr));
  // A null pointer is dropped on construction, so reading it follows the path of an empty message.
  EXPECT_FALSE(winner.param.has_value());
  EXPECT_EQ(winner.GetParam<Player*>(), nullptr);
}

TEST(EventMessageTest, AComponentReadsAsItsBasesButNotAsAnotherClass) {
  PlayerAI opponent;
  const EventMessage msg(&opponent);
  EXPECT_EQ(msg.GetParam<Player*>(), &opponent);
  EXPECT_EQ(msg.GetParam<engine::Component*>(), &opponent);
  EXPECT_THROW(msg.GetParam<Dart*>(), InvalidCastError);
}

TEST(EventMessageTest, APayloadOfAnotherTypeIsAnInvalidCast) {
  EXPECT_THROW(EventMessage(GameStatus::Win).GetParam<Player*>(), InvalidCastError);
  EXPECT_THROW(EventMessage(GameStatus::Win).GetParam<LevelType>(), InvalidCastError);
  // No numeric conversion takes place: an enum does not read as int, nor an int as float or bool.
  EXPECT_THROW(EventMessage(GameStatus::Win).GetParam<int>(), InvalidCastError);
  EXPECT_THROW(EventMessage(1).GetParam<float>(), InvalidCastError);
  EXPECT_THROW(EventMessage(1).GetParam<bool>(), InvalidCastError);
  Coin coin;
  EXPECT_THROW(EventMessage(&coin).GetParam<Player*>(), InvalidCastError);
  try {
    EventMessage(GameStatus::Fail).GetParam<Player*>();
    // Reached only if nothing was thrown. EXPECT_THROW would not give access to the text checked
    // below.
    ADD_FAILURE() << "no invalid cast";
  } catch (const InvalidCastError& error) {
    // Both types are named, readably.
    const std::string text = error.what();
    EXPECT_NE(text.find("GameStatus read as"), std::string::npos) << text;
    EXPECT_NE(text.find("Player*"), std::string::npos) << text;
  }
}

}  // namespace
