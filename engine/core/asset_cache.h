#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace cr {

/// The one store of what the game loads from its assets folder: images and SVG rasters, animation
/// clips, sounds and fonts, each made once per owner and key. One rule keeps them: an asset stays
/// while anything outside the store holds it, or while it has been asked for within the last
/// kKeepFrames frames; Sweep, at the start of every frame, lets go of the rest. An owner is the
/// device an asset lives on (a renderer's texture cache, the font library), which calls Forget
/// before it goes; plain data has none (null). A load that failed is kept as null until its owner
/// forgets, so a missing file is reported once. (Sweeps look every kKeepFrames frames, so an idle
/// asset goes between one and two such spans after its last use.)
class AssetCache {
 public:
  static constexpr long long kKeepFrames = 120;

  /// The process's store (assets outlive scenes and runtimes alike).
  static AssetCache& Shared();

  /// The asset `key` names for `owner`, made by `make` (returning a std::shared_ptr<T>, null when
  /// it cannot) the first time it is asked for.
  template <class T, class Make>
  std::shared_ptr<T> Get(const void* owner, std::string_view key, Make&& make) {
    // Found without copying the key: images are asked for many times a frame.
    auto slot = entries_.find(KeyView{owner, key});
    const bool fresh = slot == entries_.end();
    if (fresh) slot = entries_.try_emplace(Key{owner, std::string(key)}).first;
    Entry& entry = slot->second;
    if (fresh) entry.asset = std::shared_ptr<const void>(make());
    entry.lastUsed = frame_;
    return std::const_pointer_cast<T>(std::static_pointer_cast<const T>(entry.asset));
  }
  /// Whether `owner` has `key` at hand, asked for or not.
  bool Has(const void* owner, std::string_view key) const { return entries_.contains(KeyView{owner, key}); }

  /// Starts a frame (the runtime calls it): lets go of the assets nothing else holds that were not
  /// asked for in the last kKeepFrames frames.
  void Sweep();
  /// Lets go of one asset of `owner` (a holder elsewhere keeps its copy).
  void Drop(const void* owner, std::string_view key) {
    if (const auto found = entries_.find(KeyView{owner, key}); found != entries_.end()) entries_.erase(found);
  }
  /// Lets go of everything `owner` has, failures included.
  void Forget(const void* owner);
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::shared_ptr<const void> asset;
    long long lastUsed = 0;
  };
  using Key = std::pair<const void*, std::string>;
  using KeyView = std::pair<const void*, std::string_view>;
  /// By owner, then key; a key is looked up as a view.
  struct KeyOrder {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      if (a.first != b.first) return std::less<const void*>()(a.first, b.first);
      return std::string_view(a.second) < std::string_view(b.second);
    }
  };
  std::map<Key, Entry, KeyOrder> entries_;
  long long frame_ = 0;
};

}  // namespace cr
