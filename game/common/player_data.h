#pragma once
#include <optional>
#include <string>
#include <vector>

namespace cr {

/// The player's progress: tip flags, the finished flag and one entry per level (−1 locked,
/// otherwise the best cookie count).
struct PlayerData {
  /// The game's levels are the scenes "0" to "11", one entry each; everything that counts levels
  /// (the map, the results screen, the command line, the replay tests) reads this.
  static constexpr int kLevelCount = 12;

  std::optional<std::string> identifier;
  bool seenGroundControlsTip = false;
  bool seenAirControlsTip = false;
  bool seenCollectiblesTip = false;
  bool isConnected = false;
  bool finishedGame = false;
  /// A new record has only level 0 unlocked.
  std::vector<int> levelProgress = NewLevelProgress();

  static std::vector<int> NewLevelProgress() {
    std::vector<int> progress(kLevelCount, -1);
    progress[0] = 0;
    return progress;
  }
};

}  // namespace cr
