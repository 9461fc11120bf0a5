#pragma once

// A main window whose batches use a fixed clock reading and write their results file into a
// temporary folder of the test's own.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <sstream>
#include <string>
#include <vector>

#include "batch/batch.h"
#include "batch/parameter_texts.h"
#include "tests/support/recording_observer.h"
#include "tests/support/temp_dir.h"
#include "ui/Zentrel_unit.h"

namespace zentrel::testing {

inline constexpr uint32_t kClockReading = 4711;

// What the core's batch hands out and writes for `texts` with the same clock reading: what the
// window must show and write.
struct ReferenceBatch {
  std::string file;
  RecordingObserver observer;
};

inline ReferenceBatch reference_batch(const ParameterTexts& texts = initial_parameter_texts()) {
  TempDir dir;
  BatchSettings settings{[] { return kClockReading; }, '.', dir.file("output.txt")};
  ReferenceBatch reference;
  BatchState state;
  run_batch(state, texts, reference.observer, settings);
  reference.file = read_file(settings.file_name);
  return reference;
}

// The lines of `text`, without their CR LF.
inline std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

class WindowTest : public ::testing::Test {
 public:
  WindowTest() {
    form.batch_settings.tick_count = [] { return kClockReading; };
    form.batch_settings.file_name = results_path();
    form.batch_settings.decimal_separator = '.';
  }

  std::string results_path() const { return dir.file("output.txt"); }
  std::string results() const { return read_file(results_path()); }

  std::vector<std::string> result_lines() const { return lines_of(results()); }

  void set_text(QLineEdit* box, const QString& text) {
    box->clear();
    QTest::keyClicks(box, text);
  }

  void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

  // Clicks `button` from inside the next event pump, as a user's click would arrive.
  void click_at_next_pump(QPushButton* button) {
    QMetaObject::invokeMethod(
        button, [button] { QTest::mouseClick(button, Qt::LeftButton); }, Qt::QueuedConnection);
  }

  TempDir dir;
  TZentrel_Form form;
};

}  // namespace zentrel::testing
