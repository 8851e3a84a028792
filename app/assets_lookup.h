#pragma once
#include "app/app_options.h"
#include "engine/services/asset_folder.h"

namespace cr {

/// This run's assets folder, looked for in order: --assets, $COOKIE_ROVER_ASSETS, the source tree's
/// when the program runs from its build tree, <program's folder>/../share/cookie-rover (wherever
/// the package was unpacked), and the installation prefix configured at build time.
AssetFolderChoice FindGameAssets(const AppOptions& options);

}  // namespace cr
