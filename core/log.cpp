#include "core/log.h"

#include "engine/log.h"

namespace QuillfenGames {

void Log::i(std::string_view str) { engine::log::Info(str); }

void Log::e(std::string_view str) { engine::log::Error(str); }

}  // namespace QuillfenGames
