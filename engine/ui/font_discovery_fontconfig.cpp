#include "engine/ui/font_discovery.h"

#include <fontconfig/fontconfig.h>

#include <initializer_list>
#include <string_view>

#include "engine/core/log.h"

namespace cr {
namespace {

/// The file of the first of `families` that fontconfig has, bold or not; fontconfig always answers
/// with its nearest font, so an answer of another family counts as none.
std::filesystem::path Find(FcConfig* config, std::initializer_list<std::string_view> families, bool bold) {
  for (std::string_view family : families) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(std::string(family).c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    std::filesystem::path file;
    FcChar8* found = nullptr;
    FcChar8* path = nullptr;
    if (match && FcPatternGetString(match, FC_FAMILY, 0, &found) == FcResultMatch &&
        std::string_view(reinterpret_cast<const char*>(found)) == family &&
        FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
      file = reinterpret_cast<const char*>(path);
    if (match) FcPatternDestroy(match);
    if (!file.empty()) return file;
  }
  Log::Error(std::string("no font of the family ") + std::string(*families.begin()) + (bold ? " (bold)" : "") +
             " is installed");
  return {};
}

}  // namespace

FontFaces DiscoverFontFaces() {
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) {
    Log::Error("fontconfig could not be set up: no fonts");
    return {};
  }
  // Rounded letters to go with the art; Arabic in a plain sans of the same weight, DejaVu last.
  FontFaces faces{Find(config, {"Comfortaa"}, false), Find(config, {"Comfortaa"}, true),
                  Find(config, {"Noto Sans Arabic", "DejaVu Sans"}, false),
                  Find(config, {"Noto Sans Arabic", "DejaVu Sans"}, true)};
  FcConfigDestroy(config);
  return faces;
}

}  // namespace cr
