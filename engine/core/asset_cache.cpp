#include "engine/core/asset_cache.h"

#include <iterator>

namespace cr {

AssetCache& AssetCache::Shared() {
  static AssetCache cache;
  return cache;
}

void AssetCache::Sweep() {
  if (++frame_ % kKeepFrames != 0) return;
  for (auto it = entries_.begin(); it != entries_.end();) {
    const Entry& entry = it->second;
    const bool idle = entry.asset && entry.asset.use_count() == 1 && entry.lastUsed + kKeepFrames < frame_;
    it = idle ? entries_.erase(it) : std::next(it);
  }
}

void AssetCache::Forget(const void* owner) {
  auto it = entries_.lower_bound({owner, std::string()});
  while (it != entries_.end() && it->first.first == owner) it = entries_.erase(it);
}

}  // namespace cr
