// The asset check on small faulty asset folders (tests/data/asset_check): each fault it must find,
// named by file and JSON path.
#include "tools/asset_check/asset_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/type_registry.h"
#include "game/level/game_layers.h"
#include "game/register.h"

namespace cr {
namespace {

// One folder of faulty assets with the messages expected from it, in the order the check reports
// them.
struct FaultyAssets {
  const char* folder;
  std::vector<std::string> faults;
};

// Runs once for each folder, comparing the complete list of described faults; a missing, extra or
// reordered message fails it.
class AssetCheck : public testing::TestWithParam<FaultyAssets> {
 protected:
  // Runs once before the first case. The check needs the registered types to tell which
  // components, fields and methods exist.
  static void SetUpTestSuite() {
    RegisterAllTypes(TypeRegistry::Current());
    SetupGameLayers();
  }
};

TEST_P(AssetCheck, NamesEveryFaultByFileAndJsonPath) {
  std::vector<std::string> found;
  for (const AssetFault& fault : CheckAssets(CR_SOURCE_DIR "/tests/data/asset_check/" + std::string(GetParam().folder)))
    found.push_back(Describe(fault));
  EXPECT_EQ(found, GetParam().faults);
}

// One mistake can give several faults: the misspelt event in spawn_enemi is reported at the scene
// field that uses the clip and again in the clip file itself. The folder name also becomes the
// test's name, so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Folders, AssetCheck,
    testing::Values(
        FaultyAssets{"spawn_enemi",
                     {"scenes/meteors.json: /objects/0/components/1/fields/clip: clip 'levels/meteors_few' on "
                      "'MeteorSpawner': event 'SpawnEnemi': no component of MeteorSpawner has the method",
                      "anim/levels/meteors_few.json: /events/1/method: no component type has a method 'SpawnEnemi'"}},
        FaultyAssets{"missing_files",
                     {"scenes/street.json: /objects/1/template: no template 'Cooky' (templates/Cooky.json)",
                      "templates/Sign.json: /objects/0/components/0/fields/sprite: no art 'signs/welcom.svg' "
                      "(art/signs/welcom.svg)",
                      "templates/Sign.json: /objects/0/components/1/fields/clip: no sound 'audio/creak.wav' "
                      "(audio/creak.wav)"}},
        FaultyAssets{"typos",
                     {"scenes/garden.json: /objects/0/components/0/type: no component type 'SpriteRender'",
                      "scenes/garden.json: /objects/0/components/1/fields/colour: SpriteRenderer has no field 'colour'",
                      "anim/sway.json: /curves/0/property: SpriteRenderer has no field 'colr'"}},
        FaultyAssets{"unbound_call",
                     {"scenes/panel.json: /objects/1/children/0/components/0/fields/onClick/0/method: no component "
                      "of 'Bell' has a method 'Ply'"}}),
    [](const testing::TestParamInfo<FaultyAssets>& folder) { return std::string(folder.param.folder); });

}  // namespace
}  // namespace cr
