#include "engine/render/executable_folder.h"

#include <SDL.h>

namespace cr {

std::filesystem::path ExecutableFolder() {
  char* base = SDL_GetBasePath();
  if (base == nullptr) return {};
  std::filesystem::path folder(base);
  SDL_free(base);
  return folder;
}

}  // namespace cr
