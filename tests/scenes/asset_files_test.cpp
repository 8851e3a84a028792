// Every scene and template the game ships must load: a typo in a file fails here, not in play.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_loader.h"
#include "engine/core/type_registry.h"
#include "game/level/game_layers.h"
#include "game/register.h"

namespace cr {
namespace {

// Names are paths relative to the folder, with forward slashes and no extension:
// tests/end_station.json becomes "tests/end_station". They are sorted because directory iteration
// has no fixed order.
std::vector<std::string> NamesUnder(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.path().extension() != ".json") continue;
    names.push_back(std::filesystem::relative(entry.path(), folder).replace_extension().generic_string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(AssetFiles, EverySceneAndTemplateLoads) {
  // Types and layers are set up before the first build, as the files refer to them by name.
  RegisterAllTypes(TypeRegistry::Current());
  SetupGameLayers();
  const std::filesystem::path assets = CR_SOURCE_DIR "/assets";
  Runtime runtime(RuntimeOptions{.assetsDir = assets});
  const auto scenes = NamesUnder(assets / "scenes");
  const auto templates = NamesUnder(assets / "templates");
  // An empty list would let the loop below pass without loading anything.
  EXPECT_FALSE(scenes.empty());
  // Catches the exception for each name separately, so one broken file is reported and the rest
  // are still tried.
  auto check = [](const std::string& name, auto&& build) {
    try {
      build(name);
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
    }
  };
  for (const std::string& name : scenes) check(name, [&](const std::string& n) { runtime.loader().BuildScene(n); });
  for (const std::string& name : templates)
    check(name, [&](const std::string& n) { runtime.loader().BuildTemplate(n); });
}

}  // namespace
}  // namespace cr
