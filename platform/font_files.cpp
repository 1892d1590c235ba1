/*
 * Searches font folders recursively for exact file names and returns the first regular file that
 * matches, or an empty path when none does.
 */
#include "platform/font_files.h"

#include <cstdlib>
#include <initializer_list>
#include <string_view>
#include <system_error>

namespace platform {
namespace {

// Names are the outer loop, so preference beats folder order: the first name in the last folder
// wins over the second name in the first folder.
std::filesystem::path Find(const std::vector<std::filesystem::path>& folders, std::initializer_list<std::string_view> names) {
  for (std::string_view name : names) {
    for (const auto& folder : folders) {
      // A folder that is missing or fails midway sets the error code instead of throwing, and the
      // search moves on to the next folder.
      std::error_code ec;
      auto it = std::filesystem::recursive_directory_iterator(
          folder, std::filesystem::directory_options::skip_permission_denied, ec);
      for (const auto end = std::filesystem::recursive_directory_iterator(); !ec && it != end; it.increment(ec))
        if (it->path().filename() == name && it->is_regular_file(ec)) return it->path();
    }
  }
  return {};
}

}  // namespace

std::vector<std::filesystem::path> SystemFontFolders() {
  std::vector<std::filesystem::path> folders{"/usr/share/fonts", "/usr/local/share/fonts"};
  // An empty variable counts as unset; joining to it would give a path relative to the working
  // directory.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) folders.emplace_back(std::filesystem::path(data) / "fonts");
  if (const char* home = std::getenv("HOME"); home && *home) {
    folders.emplace_back(std::filesystem::path(home) / ".local/share/fonts");
    folders.emplace_back(std::filesystem::path(home) / ".fonts");
  }
  return folders;
}

FontFiles FindFonts(const std::vector<std::filesystem::path>& folders) {
  return {Find(folders, {"Comfortaa-Bold.ttf", "Quicksand-Bold.ttf"}), Find(folders, {"DejaVuSans-Bold.ttf"})};
}

}  // namespace platform
