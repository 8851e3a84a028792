// The one lifetime rule of loaded assets: kept while held or lately asked for, failures remembered.
#include "engine/core/asset_cache.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace cr {
namespace {

struct Asset {
  int value = 0;
};

// Ages the cache: one Sweep stands for one frame, so a test can pass kKeepFrames without a
// runtime.
void Sweeps(AssetCache& cache, long long frames) {
  for (long long i = 0; i < frames; ++i) cache.Sweep();
}

TEST(AssetCache, AnAssetIsMadeOncePerOwnerAndKey) {
  AssetCache cache;
  int made = 0;
  auto make = [&] {
    ++made;
    // The value is the number of the make call, so 1 twice below means the second Get reused the
    // first asset and 2 means a new one was made.
    return std::make_shared<Asset>(Asset{made});
  };
  // Only the address matters here: it serves as an owner distinct from nullptr.
  const int owner = 0;
  EXPECT_EQ(cache.Get<Asset>(nullptr, "a", make)->value, 1);
  EXPECT_EQ(cache.Get<Asset>(nullptr, "a", make)->value, 1);
  EXPECT_EQ(cache.Get<Asset>(&owner, "a", make)->value, 2) << "another owner has its own";
  EXPECT_EQ(made, 2);
}

TEST(AssetCache, OnlyWhatNobodyHoldsAndNobodyAskedForLatelyIsLetGo) {
  AssetCache cache;
  auto make = [] { return std::make_shared<Asset>(); };
  std::shared_ptr<Asset> held = cache.Get<Asset>(nullptr, "held", make);
  cache.Get<Asset>(nullptr, "idle", make);
  cache.Get<Asset>(nullptr, "busy", make);
  // After each sweep "busy" is asked for again, so its idle time starts over, while "idle" goes
  // unasked for twice the keep time. "held" is not asked for either and stays only through the
  // pointer above.
  for (long long frame = 0; frame < 2 * AssetCache::kKeepFrames; ++frame) {
    cache.Sweep();
    cache.Get<Asset>(nullptr, "busy", make);
  }
  EXPECT_TRUE(cache.Has(nullptr, "held"));
  EXPECT_TRUE(cache.Has(nullptr, "busy"));
  EXPECT_FALSE(cache.Has(nullptr, "idle"));
  held.reset();
  Sweeps(cache, 2 * AssetCache::kKeepFrames);
  EXPECT_FALSE(cache.Has(nullptr, "held"));
}

TEST(AssetCache, AFailedLoadIsRememberedUntilItsOwnerForgets) {
  AssetCache cache;
  const int renderer = 0;
  int tries = 0;
  auto fail = [&] {
    ++tries;
    // A null pointer is how a maker reports failure.
    return std::shared_ptr<Asset>();
  };
  EXPECT_EQ(cache.Get<Asset>(&renderer, "missing", fail), nullptr);
  // Long enough for an idle asset to be let go, so the unchanged count of tries shows that a
  // failure does not expire with age.
  Sweeps(cache, 3 * AssetCache::kKeepFrames);
  EXPECT_EQ(cache.Get<Asset>(&renderer, "missing", fail), nullptr);
  EXPECT_EQ(tries, 1) << "reported once";
  cache.Get<Asset>(&renderer, "there", [] { return std::make_shared<Asset>(); });
  cache.Get<Asset>(nullptr, "plain", [] { return std::make_shared<Asset>(); });
  cache.Forget(&renderer);
  EXPECT_FALSE(cache.Has(&renderer, "missing"));
  EXPECT_FALSE(cache.Has(&renderer, "there"));
  EXPECT_TRUE(cache.Has(nullptr, "plain")) << "other owners keep theirs";
}

TEST(AssetCache, ADroppedAssetStaysWithItsHolders) {
  AssetCache cache;
  std::shared_ptr<Asset> held = cache.Get<Asset>(nullptr, "a", [] { return std::make_shared<Asset>(Asset{7}); });
  cache.Drop(nullptr, "a");
  EXPECT_FALSE(cache.Has(nullptr, "a"));
  EXPECT_EQ(held->value, 7);
}

}  // namespace
}  // namespace cr
