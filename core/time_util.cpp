/*
 * Both calls ask the current engine's clock afresh, so an engine must exist.
 */
#include "core/time_util.h"

#include "engine/engine.h"

namespace QuillfenGames {

int64_t TimeUtil::GetTimestamp() { return engine::Engine::Current().clock().NowUtcMs(); }

std::string TimeUtil::GetDate() { return engine::Engine::Current().clock().LocalDate(); }

}  // namespace QuillfenGames
