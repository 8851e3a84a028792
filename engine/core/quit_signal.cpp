/*
 * Reduces a termination or interrupt signal to a flag that can be polled, since very little else
 * may be done inside a signal handler.
 */
#include "engine/core/quit_signal.h"

#include <csignal>

namespace cr {
namespace {

volatile std::sig_atomic_t received = 0;

extern "C" void OnQuitSignal(int /*signal*/) { received = 1; }

}  // namespace

void QuitSignal::Install() {
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

bool QuitSignal::Received() { return received != 0; }

}  // namespace cr
