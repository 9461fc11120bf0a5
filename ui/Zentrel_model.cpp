// The program entry: builds the main window, opens the model file named on the command line, if
// any, and runs the event loop until the window is closed.

#include <QApplication>
#include <QTimer>
#include <string>

#include "ui/Zentrel_unit.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);  // takes Qt's own options out of argv
  TZentrel_Form form;
  Zentrel_Form = &form;
  form.show();
  if (argc > 1) {
    // From the event loop, so that a bad file's box stands over the window.
    const std::string path = argv[1];
    QTimer::singleShot(0, &form, [&form, path] { form.open_model_file(path); });
  }
  application.exec();
  Zentrel_Form = nullptr;
  return 0;  // every way out ends with exit code 0
}
