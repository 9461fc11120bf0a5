#pragma once

// A window test with model files of its own, the error boxes the window would show, and
// zentrel-batch run on the same files for what the window must write and say.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMessageBox>
#include <array>
#include <fstream>
#include <string>
#include <vector>

#include "batch/parameter_texts.h"
#include "tests/support/run_command.h"
#include "tests/ui/window_fixture.h"
#include "ui/error_box.h"

namespace zentrel::testing {

// Three runs of a model of two forces, with a seed of its own.
inline const std::string kTwoForces =
    "format = 1\n"
    "[population]\n"
    "n_ini = \"12\"\n"
    "smax = 0.90\n"
    "n_sim = \"3\"\n"
    "[variation]\n"
    "ev_smax = \"0.02\"\n"
    "[harvest]\n"
    "harvest_years = \"5-20/5\"\n"
    "harvest_females = \"2\"\n"
    "[run]\n"
    "seed = 41\n";

// `batch_program` is zentrel-batch: a test that names ZENTREL_BATCH_EXE is given its path, and
// is skipped in a build without the commands (an empty path).
class WindowModelTest : public WindowTest {
 protected:
  explicit WindowModelTest(std::string batch_program) : batch_program_(std::move(batch_program)) {
    ErrorBox::set_next_responder([this](QMessageBox& box) {
      shown.push_back(box.text().toStdString());
      return ErrorBox::Answer::Ok;
    });
  }
  ~WindowModelTest() override { ErrorBox::set_next_responder(nullptr); }

  void SetUp() override {
    if (batch_program_.empty()) GTEST_SKIP() << "zentrel-batch is not part of this build";
  }

  // Writes `content` to `name` in the test's folder; returns its path.
  std::string write(const std::string& name, const std::string& content) const {
    std::ofstream(dir.file(name), std::ios::binary) << content;
    return dir.file(name);
  }

  // The box of `parameter`.
  QLineEdit* box(Parameter parameter) const {
    const std::array<QLineEdit*, kParameterCount> boxes{form.Edit1, form.Edit2, form.Edit3,
                                                        form.Edit4, form.Edit5, form.Edit6,
                                                        form.Edit7, form.Edit8, form.Edit9};
    return boxes[text_index(parameter)];
  }

  // The nine boxes' texts.
  ParameterTexts box_texts() const {
    ParameterTexts texts;
    for (const Parameter parameter : kReadingOrder)
      texts[parameter] = box(parameter)->text().toStdString();
    return texts;
  }

  // The results file zentrel-batch writes with `args` (its output and separator given here).
  std::string batch_file(std::vector<std::string> args) const {
    const std::string output = dir.file("cli-output.txt");
    args.insert(args.end(), {"--output", output, "--decimal-separator", ".", "--quiet"});
    const CommandResult result = run_command(batch_program_, dir.path(), args);
    EXPECT_EQ(result.exit_status, 0) << result.err;
    return read_file(output);
  }

  // What zentrel-batch says of the model file at `path`, without its name and the help line.
  std::string batch_refusal(const std::string& path) const {
    const CommandResult result = run_command(batch_program_, dir.path(), {"--model", path});
    EXPECT_EQ(result.exit_status, 2) << result.err;
    const std::string first = result.err.substr(0, result.err.find('\n'));
    const std::string program = "zentrel-batch: ";
    return first.rfind(program, 0) == 0 ? first.substr(program.size()) : first;
  }

  std::vector<std::string> shown;  // the texts of the error boxes, in order

 private:
  std::string batch_program_;
};

}  // namespace zentrel::testing
