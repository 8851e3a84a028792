/*
 * Runs frames back to back on the calling thread until one returns false.
 */
#include "engine/core/main_loop.h"

namespace cr {

void MainLoop::Run(std::function<bool()> frame, std::function<void()> finished, bool /*fast*/) {
  while (frame()) {
  }
  finished();
}

bool MainLoop::PacedByPlatform() { return false; }

}  // namespace cr
