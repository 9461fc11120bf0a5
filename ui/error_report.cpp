/*
 * Sends an error message to the modal box or to the standard error stream, and ends the process
 * when the box is not answered with OK.
 */
#include "ui/error_report.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QString>
#include <cstdio>

#include "ui/error_box.h"
#include "ui/error_text.h"
#include "ui/halt.h"

namespace zentrel {

QString application_title() {
  // Only the last suffix is dropped: "tool.v2.bin" gives "tool.v2".
  return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

void ErrorReporter::report(const std::string& message, bool terminate_requested) {
  // The modal box runs its own event loop, so a handler can fail and come back here before the
  // first report returns.
  if (reporting_) halt(0);
  reporting_ = true;
  if (!no_messages_) {
    if (!terminate_requested && QCoreApplication::instance() != nullptr) {
      const QString text = QString::fromStdString(error_box_text(message));
      if (ErrorBox::ask(main_window_, application_title(), text) != ErrorBox::Answer::Ok) {
        no_messages_ = true;
        halt(0);
      }
    } else {
      std::fprintf(stderr, "%s\n", message_with_full_stop(message).c_str());
    }
  }
  reporting_ = false;
}

}  // namespace zentrel
