/*
 * Paces and paints one line of progress text; draw() does not consult due(), so the pacing holds
 * only when the caller asks first.
 */
#include "system/terminal_line.h"

namespace zentrel {

namespace {
constexpr auto kQuietStart = std::chrono::milliseconds(500);
constexpr auto kRedrawInterval = std::chrono::milliseconds(100);
}  // namespace

TerminalLine::TerminalLine(std::FILE* terminal, bool enabled)
    : terminal_(terminal), enabled_(enabled) {}

bool TerminalLine::due() const {
  if (!enabled_) return false;
  const Clock::time_point now = Clock::now();
  if (now - start_ < kQuietStart) return false;
  // The first draw has no earlier one to keep its distance from, so only the quiet start holds it
  // back.
  return !drawn_ || now - last_draw_ >= kRedrawInterval;
}

double TerminalLine::elapsed() const {
  return std::chrono::duration<double>(Clock::now() - start_).count();
}

void TerminalLine::draw(const std::string& text) {
  if (!enabled_) return;
  // "\r" returns to the start of the line, "\033[K" erases what a longer earlier line left.
  std::fprintf(terminal_, "\r%s\033[K", text.c_str());
  // Without a line end, a buffered stream could hold the text back.
  std::fflush(terminal_);
  drawn_ = true;
  last_draw_ = Clock::now();
}

void TerminalLine::finish() {
  if (!drawn_) return;
  std::fputs("\r\033[K", terminal_);
  std::fflush(terminal_);
  // A repeated finish() then writes nothing.
  drawn_ = false;
}

}  // namespace zentrel
