/*
 * Both writers build the whole text first and write it by length, so a percent sign in it is never
 * taken as a format.
 */
#include "cli/summary.h"

#include "system/interrupt_signals.h"

namespace zentrel {

void write_text_summary(std::FILE* out, const BatchReport& report) {
  const std::string text = summary_text(report, interrupt_signal_name(report.interrupted_by));
  std::fwrite(text.data(), 1, text.size(), out);
}

void write_json_summary(std::FILE* out, const BatchReport& report) {
  const std::string text = summary_json(report);
  std::fwrite(text.data(), 1, text.size(), out);
}

}  // namespace zentrel
