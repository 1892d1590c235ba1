#include "core/game_data_key.h"

const GameDataManager::DefaultsTable GameDataManager::DataKey::Defaults = {
    {NextLevel, int32_t{1}},
    {CurrencyCount, int32_t{0}},
    {Rank, int32_t{15000}},
    {LastUpdateRankDate, std::string()},
    {OfflineProfitLevel, int32_t{1}},
    {ShockWaveLevel, int32_t{1}},
    {CurrentSkin, std::monostate()},
    {UnlockingSkin, std::monostate()},
    {UnlockingSkinFinishLevels, int32_t{-1}},
    {EnableVibrate, true},
    {EnableVolume, true},
    {PlayerMatchStatus, int32_t{-1}},
    {NextMatchDay, int32_t{-1}},
};
