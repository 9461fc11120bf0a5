#pragma once

// Ctrl-C and SIGTERM during a batch or a study: the first one is only noted, so that the work
// under way can end in order (the run finishes and closes the results file; the finished rows of
// a study are written); it also restores the default action of both signals, so a second one ends
// the process at once.

#include <atomic>
#include <exception>

namespace zentrel {

// Installs the handlers for SIGINT and SIGTERM, but for a signal the caller set to be ignored (a
// job a shell runs in the background ignores SIGINT): that one stays ignored.
void watch_interrupt_signals();

// The signal that arrived first (SIGINT or SIGTERM), or 0 while none has.
int interrupt_signal();

// Set once a signal has arrived: for work on other threads to poll.
const std::atomic<bool>& interrupt_requested();

// "SIGINT", "SIGTERM", or "signal N".
const char* interrupt_signal_name(int signal_number);

// Thrown at the end of a run to stop the batch after a signal; the run's lines are in the file.
class BatchInterrupted : public std::exception {
 public:
  const char* what() const noexcept override { return "interrupted"; }
};

}  // namespace zentrel
