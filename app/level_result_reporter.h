#pragma once
#include <string>

namespace cr {

/// Prints a level's result ("time", "cookies", "endReason" of the shared data) once when it is
/// handed over, so a headless run tells a script how the level went.
class LevelResultReporter {
 public:
  /// Call after every frame; returns true in the frame a new result was printed.
  bool Check();
  bool HasResult() const { return !last_.empty(); }

 private:
  std::string last_;
};

}  // namespace cr
