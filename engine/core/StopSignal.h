#pragma once
// Ending the game from outside (SIGTERM from the desktop or a service manager, SIGINT from a
// terminal) without losing what changed since the last save: the handler only notes the
// signal; the frame loops see it between frames and stop, the caller saves and then ends the
// process by the same signal, so whoever started it sees the usual status.
namespace vx::stopsignal {

// Installs the handlers for SIGTERM and SIGINT, and ignores SIGXFSZ so that a write past a
// file-size limit fails (and is handled like a full disk) instead of killing the process.
void install();
// The signal that asked the process to stop, or 0.
int pending();
// Ends the process by `signal` with its default action (after everything is saved).
[[noreturn]] void endBy(int signal);

}  // namespace vx::stopsignal
