#pragma once
// A message for the player from the start-up (a damaged save moved aside), kept until the HUD takes it.
//   StartupNotice::Set("...");                  // the launch, before the first scene
//   if (auto text = StartupNotice::Take()) ...  // the HUD, once, to show it
#include <optional>
#include <string>

namespace StartupNotice {

// Replaces any notice not taken yet.
void Set(std::string text);
// The notice, once; nullopt when there is none.
std::optional<std::string> Take();
// The notice without taking it.
const std::optional<std::string>& Peek();

}  // namespace StartupNotice
