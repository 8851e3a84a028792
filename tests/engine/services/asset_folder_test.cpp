/*
 * Checks how FindAssetFolder picks one folder from an ordered list of candidates. A candidate has
 * a label, a path, a note for when the path is empty, and a flag that makes it decisive. The first
 * folder holding the marker file wins, a decisive one without it ends the search, and otherwise
 * the error accounts for each place tried.
 */
#include "engine/services/asset_folder.h"

#include <gtest/gtest.h>

#include "tests/engine/services/temp_folder.h"

namespace cr {
namespace {

constexpr char kMarker[] = "scenes/Start.json";

// Provides one folder of each kind: good holds the marker, empty exists without it, and missing is
// never created.
class AssetFolderTest : public testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(folder_ / "good/scenes");
    WriteFile(folder_ / "good/scenes/Start.json", "{}");
    std::filesystem::create_directories(folder_ / "empty");
  }
  std::filesystem::path good() const { return folder_ / "good"; }
  std::filesystem::path empty() const { return folder_ / "empty"; }
  std::filesystem::path missing() const { return folder_ / "missing"; }

  TempFolder folder_;
};

// The first three candidates fail in different ways: no path, no folder, no marker. None of them
// stops the search.
TEST_F(AssetFolderTest, TheFirstFolderHoldingTheMarkerIsTaken) {
  const AssetFolderChoice choice =
      FindAssetFolder({{"unset", {}}, {"missing", missing()}, {"empty", empty()}, {"good", good()}}, kMarker);
  EXPECT_EQ(choice.folder, good());
  EXPECT_EQ(choice.error, "");
}

TEST_F(AssetFolderTest, AFolderTheUserNamedIsTakenOrRefusedNeverPassedOver) {
  // The good folder comes next in the list but must not be taken: falling back silently would run
  // the game with other assets than the user asked for.
  const AssetFolderChoice refused = FindAssetFolder({{"--assets", empty(), "", true}, {"good", good()}}, kMarker);
  EXPECT_EQ(refused.folder, "");
  EXPECT_TRUE(refused.refusedDecisive);
  EXPECT_EQ(refused.error, "not an assets folder: --assets " + empty().string() + ": no scenes/Start.json");

  // Named but empty means not named: the search goes on.
  EXPECT_EQ(FindAssetFolder({{"--assets", {}, "not given", true}, {"good", good()}}, kMarker).folder, good());
}

TEST_F(AssetFolderTest, WithNoneFoundTheErrorNamesEveryPlaceAndWhatItLacked) {
  // The reasons differ by case: an empty path shows its note, a path that does not exist reads "no
  // such folder", and a folder without the marker names the file it lacks. refusedDecisive stays
  // false because the decisive candidate had no path.
  const AssetFolderChoice choice = FindAssetFolder(
      {{"--assets", {}, "not given", true}, {"the build tree", {}, "not run from it"}, {"beside", missing()},
       {"prefix", empty()}},
      kMarker);
  EXPECT_EQ(choice.folder, "");
  EXPECT_FALSE(choice.refusedDecisive);
  EXPECT_EQ(choice.error, "no assets folder found; looked at --assets: not given; the build tree: not run from it; "
                          "beside " + missing().string() + ": no such folder; prefix " + empty().string() +
                              ": no scenes/Start.json");
}

}  // namespace
}  // namespace cr
