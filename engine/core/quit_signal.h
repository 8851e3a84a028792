#pragma once

namespace cr {

/// SIGTERM and SIGINT as a request to end the game: the handler only sets a flag, which the main
/// loop reads once a frame and leaves through its ordinary shutdown (preferences flushed, files
/// closed). Installed before SDL starts, so SDL keeps its hands off both signals.
class QuitSignal {
 public:
  static void Install();
  /// A signal arrived since Install.
  static bool Received();
};

}  // namespace cr
