#pragma once

namespace cr::bench {

/// Registers the game's types and layers and stores a progress record with every tip seen, so that
/// levels start straight away; once per process.
void SetUpGameOnce();

}  // namespace cr::bench
