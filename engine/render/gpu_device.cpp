/*
 * Looks for a render node, an entry named renderD*, in /dev/dri; a folder that cannot be read
 * counts as none.
 */
#include <filesystem>
#include <system_error>

#include "engine/render/renderer_choice.h"

namespace cr {

bool RendererChoice::HasGpuDevice() {
  std::error_code error;
  for (std::filesystem::directory_iterator it("/dev/dri", error), end; !error && it != end; it.increment(error))
    if (it->path().filename().string().starts_with("renderD")) return true;
  return false;
}

}  // namespace cr
