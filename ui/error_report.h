#pragma once

// How an error raised while an event is handled reaches the user: the modal error box, whose
// Cancel ends the process; a second error during a report ends it too.

#include <QString>
#include <string>

class QWidget;

namespace zentrel {

class ErrorReporter {
 public:
  explicit ErrorReporter(QWidget* main_window) : main_window_(main_window) {}

  // Reports `message`. Shows the box unless the main window has been closed
  // (`terminate_requested`), in which case the message only goes to the standard error stream.
  // Returns unless the report ends the process.
  void report(const std::string& message, bool terminate_requested);

  bool reporting() const { return reporting_; }

 private:
  QWidget* main_window_;
  bool reporting_ = false;
  bool no_messages_ = false;  // set just before the process is ended from the box
};

// The box's caption: the executable's file name without folder and extension.
QString application_title();

}  // namespace zentrel
