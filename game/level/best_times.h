#pragma once
#include <optional>
#include <string>

namespace cr {

/// The best time of each level's finished runs, in fixed steps of 1/60 s (the time to the frame),
/// kept in the progress store beside the cookie counts under "besttime0" to "besttime11". A level
/// without its key (a level never finished, a store from before best times) has no best yet. The
/// time and the cookie count are separate records: the best of each may come from different runs.
class BestTimes {
 public:
  static std::string Key(int level);
  /// The level's best time; none when it has none (or the store holds no usable time).
  static std::optional<int> Get(int level);
  /// Keeps a finished run's time when the level has no best yet or it is better (never a worse
  /// one), and makes it durable at once. True when it became the best.
  static bool Record(int level, int steps);
};

}  // namespace cr
