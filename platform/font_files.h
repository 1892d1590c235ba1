#pragma once
// Finding the interface font at run time: a rounded bold face from the system's font packages, and a
// plain bold face for characters it lacks. Font files are never shipped with the game's sources.
#include <filesystem>
#include <vector>

namespace platform {

struct FontFiles {
  std::filesystem::path primary;   // empty when not found
  std::filesystem::path fallback;  // empty when not found
};

// /usr/share/fonts, /usr/local/share/fonts and the user's font folder.
std::vector<std::filesystem::path> SystemFontFolders();
// Comfortaa Bold (or Quicksand Bold) and DejaVu Sans Bold, searched for under `folders`.
FontFiles FindFonts(const std::vector<std::filesystem::path>& folders = SystemFontFolders());

}  // namespace platform
