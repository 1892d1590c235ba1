/*
 * Parses the arguments, then exits with 2 and the usage on stderr for a bad command line, prints
 * help on request, or hands over to app::Run, whose result becomes the exit code.
 */
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/run.h"

namespace {

std::filesystem::path ResourceRoot() {
  std::error_code ec;
  // The error_code overload doesn't throw; on failure the folder is relative to the working
  // directory.
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path("resources") : exe.parent_path() / "resources";
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const app::ParseResult parsed = app::ParseOptions(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "deskdarts: %s\n%s", parsed.error.c_str(), app::Usage().c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(app::Usage().c_str(), stdout);
    return 0;
  }
  return app::Run(parsed.options, ResourceRoot());
}
