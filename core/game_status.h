#pragma once
// Where the level on screen stands; payload of "Game.ChangeGameStatus".
#include <cstdint>

enum class GameStatus : int32_t { Playing = 0, Fail = 1, Win = 2 };
