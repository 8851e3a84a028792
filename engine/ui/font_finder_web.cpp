#include "engine/ui/font_finder.h"

#include <optional>

namespace cr {
namespace {

// The browser has no fontconfig: the build packs the faces it finds on the build machine (from the
// same Debian font packages as the desktop's) under these names (web/cookie_rover_web.cmake).
FontFaces Packed() {
  return {"/fonts/regular.ttf", "/fonts/bold.ttf", "/fonts/fallback.ttf", "/fonts/fallback-bold.ttf"};
}

std::optional<FontFaces>& Chosen() {
  static std::optional<FontFaces> faces;
  return faces;
}

}  // namespace

const FontFaces& DefaultFontFaces() {
  std::optional<FontFaces>& faces = Chosen();
  if (!faces) faces = Packed();
  return *faces;
}

void UseFontFaces(FontFaces faces) { Chosen() = std::move(faces); }

}  // namespace cr
