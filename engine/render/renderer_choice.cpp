/*
 * Sorts out renderer names by lower-casing them first, so that matching ignores case.
 */
#include "engine/render/renderer_choice.h"

#include <algorithm>
#include <cctype>

namespace cr {

bool RendererChoice::IsCpuRasteriser(std::string_view glRenderer) {
  std::string lower(glRenderer);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  // Matches anywhere in the string, since a driver may put version details around the name.
  for (const std::string_view name : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
    if (lower.find(name) != std::string::npos) return true;
  return false;
}

std::string RendererChoice::Normalise(std::string_view requested) {
  std::string name(requested);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  // An empty request leaves the choice automatic.
  if (name.empty()) return "auto";
  if (name == "gl") return "opengl";
  return name;
}

}  // namespace cr
