#pragma once
#include <filesystem>
#include <string>

namespace cr {

/// The font files a label draws with when it names none of its own.
struct FontFaces {
  /// The game's display face.
  std::filesystem::path regular;
  std::filesystem::path bold;
  /// For runs the display face has no glyphs for (Arabic letters and digits).
  std::filesystem::path fallback;
  std::filesystem::path fallbackBold;
};

/// The faces found once through fontconfig by family name (a rounded display face, a sans face
/// that covers Arabic), or those set by UseFontFaces. A face that cannot be found is left empty
/// and logged once. Everything that opens fonts asks here, so a build without fontconfig (the
/// browser's) only has to hand over its own files.
const FontFaces& DefaultFontFaces();

/// Replaces what DefaultFontFaces finds, e.g. with fonts shipped beside the program.
void UseFontFaces(FontFaces faces);

}  // namespace cr
