#pragma once
#include <optional>
#include <string>

#include "engine/core/object.h"

namespace cr {

class SharedData;

/// Prints a level's result ("time", "cookies", "endReason" of the shared data) once when it is
/// handed over, so a headless run tells a script how the level went.
class LevelResultReporter {
 public:
  /// A level's result as it was handed over.
  struct Result {
    std::string level;
    std::string endReason;
    float time = 0;
    /// The time in fixed steps; 0 when the level did not hand it over.
    int steps = 0;
    int cookies = 0;
  };

  /// Call after every frame; returns true in the frame a new result was printed.
  bool Check();
  bool HasResult() const { return last_.has_value(); }
  /// The last result printed.
  const std::optional<Result>& last() const { return last_; }

 private:
  ObjectRef<SharedData> data_;
  std::string lastLine_;
  std::optional<Result> last_;
};

}  // namespace cr
