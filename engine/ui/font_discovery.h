#pragma once
#include "engine/ui/font_finder.h"

namespace cr {

/// The platform's own way to find the default faces: fontconfig on the desktop, the files packed
/// into the browser build there. DefaultFontFaces asks it once.
FontFaces DiscoverFontFaces();

}  // namespace cr
