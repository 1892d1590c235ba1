#pragma once
// The opponents' flags: small pictures with rounded corners, registered as "Flag/0" to "Flag/<count - 1>".
#include <string>

#include "engine/resources.h"

namespace art {

constexpr const char* kFlagPrefix = "Flag/";
constexpr int kFlagWidth = 96;
constexpr int kFlagHeight = 64;

int FlagCount();
std::string FlagPath(int index);
engine::Picture PaintFlag(int index);
// Registers every flag (again on each call: the same pictures).
void RegisterFlags(engine::Resources& resources);

}  // namespace art
