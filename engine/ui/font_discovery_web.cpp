#include "engine/ui/font_discovery.h"

namespace cr {

// The browser has no fontconfig: the build packs the faces it finds on the build machine (from the
// same Debian font packages as the desktop's) under these names (web/cookie_rover_web.cmake).
FontFaces DiscoverFontFaces() {
  return {"/fonts/regular.ttf", "/fonts/bold.ttf", "/fonts/fallback.ttf", "/fonts/fallback-bold.ttf"};
}

}  // namespace cr
