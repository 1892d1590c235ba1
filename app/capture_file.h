#pragma once
// The capture mode's settings file: a JSON object with every field of CaptureSettings.
#include <filesystem>
#include <stdexcept>

#include "scenes/ua_helper.h"

namespace app {

struct CaptureFileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Throws CaptureFileError naming the file and what is wrong: unreadable, not JSON, a field missing or of
// the wrong kind, an index outside the scene's lists.
CaptureSettings ReadCaptureFile(const std::filesystem::path& file);

}  // namespace app
