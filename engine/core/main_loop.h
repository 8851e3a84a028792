#pragma once
#include <functional>

namespace cr {

/// The platform's frame loop. `frame` runs one frame and says whether another follows; `finished`
/// runs once after the last. On the desktop Run calls `frame` back to back (the caller paces it) and
/// returns after `finished`. In the browser frames follow the display's refresh — several in one
/// refresh while `fast` holds, within a share of it — and Run never returns: the browser owns the
/// loop, and the caller's stack, with what `frame` refers to, stays as it is.
class MainLoop {
 public:
  static void Run(std::function<bool()> frame, std::function<void()> finished, bool fast);
  /// True where the platform paces frames itself (the browser's refresh): `frame` must not sleep.
  static bool PacedByPlatform();
};

}  // namespace cr
