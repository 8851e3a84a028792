#pragma once

namespace cr {

/// Told of every change to a store. Where nothing can be trusted to run the game's shutdown — a
/// browser tab is closed at any moment — the current store is flushed right after the frame that
/// changed it; on the desktop the game's own flush points and its shutdown do that.
void FlushSoonAfterChange();

}  // namespace cr
