/*
 * Recognises a CPU renderer by looking for known names in the GL_RENDERER string; a null string
 * matches none and gives false.
 */
#include "platform/software_gl.h"

#include <string_view>

#include "platform/gl.h"

namespace platform {

bool SoftwareGl() {
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const std::string_view name = renderer ? renderer : "";
  for (std::string_view soft : {"llvmpipe", "softpipe", "SwiftShader", "swrast"})
    if (name.find(soft) != std::string_view::npos) return true;
  return false;
}

}  // namespace platform
