#pragma once
// Starts the game for a parsed command line and runs it to the end. Returns the process exit code.
#include <filesystem>

#include "app/options.h"

namespace app {

int Run(const Options& options, const std::filesystem::path& resourceRoot);

}  // namespace app
