#include "system/interrupt_signals.h"

#include <signal.h>

#include <cstdio>

namespace zentrel {

namespace {

volatile sig_atomic_t first_signal = 0;
// The signals watched: those the caller had not set to be ignored.
volatile sig_atomic_t watching_int = 0;
volatile sig_atomic_t watching_term = 0;
// Lock-free, so setting it in the handler is safe.
std::atomic<bool> requested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void note_signal(int signal_number) {
  if (first_signal == 0) first_signal = signal_number;
  requested.store(true);
  // From now on either signal takes its default action: the process ends at once.
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  if (watching_int) sigaction(SIGINT, &fallback, nullptr);
  if (watching_term) sigaction(SIGTERM, &fallback, nullptr);
}

// Whether `signal_number` is ignored, as a shell leaves SIGINT for a job in the background.
bool ignored(int signal_number) {
  struct sigaction current {};
  return sigaction(signal_number, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

}  // namespace

void watch_interrupt_signals() {
  struct sigaction action {};
  action.sa_handler = note_signal;
  sigemptyset(&action.sa_mask);
  // Both blocked in the handler, so the two resets above happen before a second signal lands.
  sigaddset(&action.sa_mask, SIGINT);
  sigaddset(&action.sa_mask, SIGTERM);
  // Restarted system calls: a signal must not turn a write of the results file into an error.
  action.sa_flags = SA_RESTART | SA_RESETHAND;
  // A signal the caller ignores stays ignored.
  watching_int = !ignored(SIGINT);
  watching_term = !ignored(SIGTERM);
  if (watching_int) sigaction(SIGINT, &action, nullptr);
  if (watching_term) sigaction(SIGTERM, &action, nullptr);
}

int interrupt_signal() {
  return first_signal;
}

const std::atomic<bool>& interrupt_requested() {
  return requested;
}

const char* interrupt_signal_name(int signal_number) {
  if (signal_number == SIGINT) return "SIGINT";
  if (signal_number == SIGTERM) return "SIGTERM";
  static char text[24];
  std::snprintf(text, sizeof text, "signal %d", signal_number);
  return text;
}

}  // namespace zentrel
