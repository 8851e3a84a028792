// asset-check ASSETS: lists every name in the scenes, templates and clips under ASSETS that leads
// nowhere (a type, field, method or file), one line each; exits 1 when there is any.
#include <iostream>

#include "engine/core/type_registry.h"
#include "game/level/game_layers.h"
#include "game/register.h"
#include "tools/asset_check/asset_check.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: asset-check ASSETS\n";
    return 2;
  }
  cr::RegisterAllTypes(cr::TypeRegistry::Current());
  cr::SetupGameLayers();
  const std::vector<cr::AssetFault> faults = cr::CheckAssets(argv[1]);
  for (const cr::AssetFault& fault : faults) std::cout << cr::Describe(fault) << "\n";
  std::cout << faults.size() << (faults.size() == 1 ? " fault\n" : " faults\n");
  return faults.empty() ? 0 : 1;
}
