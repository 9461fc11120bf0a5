// The program entry: builds the main window and runs the event loop until it is closed.

#include <QApplication>

#include "ui/Zentrel_unit.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  TZentrel_Form form;
  Zentrel_Form = &form;
  form.show();
  application.exec();
  Zentrel_Form = nullptr;
  return 0;  // every way out ends with exit code 0
}
