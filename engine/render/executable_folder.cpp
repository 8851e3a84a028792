#include "engine/render/executable_folder.h"

#include <SDL.h>

namespace cr {

std::filesystem::path ExecutableFolder() {
#ifdef __linux__
  // What SDL reads too; read here, a run that draws nothing does not load SDL for it.
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error && self.has_parent_path()) return self.parent_path() / "";  // SDL's form ends in a separator
#endif
  char* base = SDL_GetBasePath();
  if (base == nullptr) return {};
  std::filesystem::path folder(base);
  SDL_free(base);
  return folder;
}

}  // namespace cr
