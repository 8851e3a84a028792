/*
 * Holds one program-wide set of font faces, discovered on the first request unless UseFontFaces
 * has already filled it in.
 */
#include "engine/ui/font_finder.h"

#include <optional>

#include "engine/ui/font_discovery.h"

namespace cr {
namespace {

std::optional<FontFaces>& Chosen() {
  static std::optional<FontFaces> faces;
  return faces;
}

}  // namespace

const FontFaces& DefaultFontFaces() {
  std::optional<FontFaces>& faces = Chosen();
  if (!faces) faces = DiscoverFontFaces();
  return *faces;
}

void UseFontFaces(FontFaces faces) { Chosen() = std::move(faces); }

}  // namespace cr
