#pragma once
#include <string_view>

namespace cr {

/// What the executable's exit status means; --help and the manual page list the same.
enum ExitCode : int {
  kExitOk = 0,
  /// The game could not run as asked: no assets folder, a scene that does not load, a file that
  /// cannot be written.
  kExitFailure = 1,
  /// The command line asks for something that cannot be: one line on stderr says what.
  kExitUsage = 2,
  /// A replay left its recording, or had no checksum to compare; --verify refused the run.
  kExitReplayDiverged = 3,
};

/// Writes "cookie-rover: <message>" as one line on stderr (line breaks inside become spaces) and
/// returns kExitUsage.
int UsageError(std::string_view message);

}  // namespace cr
