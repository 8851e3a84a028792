#include <emscripten.h>

#include "engine/core/main_loop.h"

namespace cr {
namespace {

// A fast run (a replay) keeps a little of each refresh for the browser's own work.
constexpr double kFastShareMs = 12;

struct Loop {
  std::function<bool()> frame;
  std::function<void()> finished;
  bool fast = false;
};

void Tick(void* argument) {
  auto* loop = static_cast<Loop*>(argument);
  const double start = emscripten_get_now();
  do {
    if (!loop->frame()) {
      emscripten_cancel_main_loop();
      loop->finished();
      return;
    }
  } while (loop->fast && emscripten_get_now() - start < kFastShareMs);
}

}  // namespace

void MainLoop::Run(std::function<bool()> frame, std::function<void()> finished, bool fast) {
  static Loop loop;
  loop = Loop{std::move(frame), std::move(finished), fast};
  // 0: at the display's refresh (requestAnimationFrame); true: unwinds nothing, never returns.
  emscripten_set_main_loop_arg(&Tick, &loop, 0, true);
}

bool MainLoop::PacedByPlatform() { return true; }

}  // namespace cr
