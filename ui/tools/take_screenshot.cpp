// Saves a picture of the main window after a batch with the initial texts and a fixed clock
// reading, for the documentation:
//
//   ninja -C build zentrel_screenshot
//   QT_QPA_PLATFORM=offscreen build/ui/zentrel_screenshot docs/screenshot.png

#include <QApplication>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>

#include "ui/Zentrel_unit.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: zentrel_screenshot OUTPUT.png\n");
    return 2;
  }
  QTemporaryDir results;  // the batch's output.txt goes here, not into the working directory
  TZentrel_Form form;
  form.batch_settings.tick_count = [] { return 20240601u; };
  form.batch_settings.file_name = results.filePath("output.txt").toStdString();
  form.show();
  form.Run_Button->click();
  QApplication::processEvents();
  if (!form.grab().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "zentrel_screenshot: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
