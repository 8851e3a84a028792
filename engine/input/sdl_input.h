#pragma once
#include <filesystem>
#include <memory>

#include "engine/input/input_source.h"

namespace cr {

/// The devices, read through SDL's event queue: keyboard, mouse, touch screen, game controllers
/// (opened as they are connected) and window focus and close. SDL's own touch-to-mouse events
/// are turned off, since InputFrameBuilder already lets the mouse act as a touch.
class SdlInput : public InputSource {
 public:
  /// Starts SDL's event and game-controller subsystems (the Display may have started events with
  /// video already; each start is counted and stopped again here).
  SdlInput();
  ~SdlInput() override;
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  /// Adds the SDL game-controller mappings of `file` (SDL's gamecontrollerdb.txt format), for
  /// pads SDL does not know; pads connected later use them. A missing file is skipped silently; one
  /// that cannot be read is reported. Returns how many mappings were added or changed.
  int LoadMappings(const std::filesystem::path& file);

  /// Drains SDL's event queue into the frame.
  InputFrame NextFrame() override;
  /// Returns when an event arrives (left queued for NextFrame; true) or after `milliseconds`.
  bool WaitForEvent(int milliseconds);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace cr
