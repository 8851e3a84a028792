#pragma once
#include "app/app_options.h"

namespace cr {

/// Sets up the services from the options, runs the main loop and tears everything down in order.
int RunGame(const AppOptions& options);

}  // namespace cr
