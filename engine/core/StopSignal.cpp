#include "engine/core/StopSignal.h"

#include <csignal>
#include <cstdlib>

namespace vx::stopsignal {
namespace {

volatile std::sig_atomic_t g_pending = 0;

extern "C" void note(int signal) {
  // A second request while the first is being served ends the process at once.
  if (g_pending != 0) {
    std::signal(signal, SIG_DFL);
    std::raise(signal);
  }
  g_pending = signal;
}

}  // namespace

void install() {
  struct sigaction action {};
  action.sa_handler = note;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
  std::signal(SIGXFSZ, SIG_IGN);
}

int pending() { return g_pending; }

void endBy(int signal) {
  std::signal(signal, SIG_DFL);
  std::raise(signal);
  std::_Exit(128 + signal);  // in case the signal is blocked
}

}  // namespace vx::stopsignal
