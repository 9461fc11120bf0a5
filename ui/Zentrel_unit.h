#pragma once

// The main window: the parameter panel with the formula picture, the population and rates
// charts, the extinction display and the Run, Exit and Abort buttons. It is the batch's observer:
// the batch hands it the curves, live points, trajectories and estimates, and lets it handle
// events at its pumping points.

#include <QWidget>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "batch/batch.h"
#include "batch/batch_observer.h"
#include "batch/batch_state.h"
#include "batch/parameter_texts.h"
#include "ui/error_report.h"

class QChartView;
class QFrame;
class QLabel;
class QLineEdit;
class QLineSeries;
class QPlainTextEdit;
class QPushButton;

namespace zentrel {
class ChartAdapter;
}

class TZentrel_Form : public QWidget, public zentrel::BatchObserver {
  Q_OBJECT

 public:
  explicit TZentrel_Form(QWidget* parent = nullptr);
  ~TZentrel_Form() override;

  QPushButton* Run_Button;
  QFrame* Panel1;
  QLineEdit* Edit1;
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QLineEdit* Edit2;
  QLabel* Label4;
  QLineEdit* Edit3;
  QLabel* Label5;
  QLineEdit* Edit4;
  QLabel* Label8;
  QLabel* Label9;
  QLineEdit* Edit9;
  QLabel* Label10;
  QLabel* Label11;
  QLabel* Image1;
  QPushButton* Exit_Button;
  QPushButton* Abort_Button;
  QChartView* Chart1;
  QLabel* Label7;
  QLineEdit* Edit5;
  QLineEdit* Edit6;
  QLineEdit* Edit7;
  QLineEdit* Edit8;
  QChartView* Chart2;
  QLabel* Label12;
  QPlainTextEdit* Memo1;
  QLineSeries* Chart1LineSeries1;  // current run
  QLineSeries* Chart1LineSeries2;  // average
  QLineSeries* Chart2LineSeries1;  // reproduction
  QLineSeries* Chart2LineSeries2;  // survival

  // One batch. Errors leave it as exceptions; a click reaches it through a guard that reports
  // them. Sender is not read.
  void Run_ButtonClick(QObject* Sender);
  // Closes the window: at once when idle, after the running batch otherwise.
  void Exit_ButtonClick(QObject* Sender);
  // Ends the process at once with exit code 0.
  [[noreturn]] void Abort_ButtonClick(QObject* Sender);

  // Opens the model file at `path` (ui/model_opening.cpp): its nine texts go into the boxes,
  // its forces and seed into the batches from now on, its name and forces into the title. A
  // file that cannot be opened is told in the error box and changes nothing. Returns whether it
  // opened; never throws.
  bool open_model_file(const std::string& path);

  // The batch's clock, decimal separator (the locale's, read again when it changes) and results
  // file. Tests give it a fixed clock and a file of their own.
  zentrel::BatchSettings batch_settings;

  zentrel::BatchState& model_state() { return model_; }
  zentrel::ChartAdapter& population_chart() { return *population_chart_; }
  zentrel::ChartAdapter& rates_chart() { return *rates_chart_; }
  bool batch_running() const { return batch_running_; }
  // The window has been asked to close; the program ends once no batch runs.
  bool terminate_requested() const { return terminate_requested_; }

  // What the batch hands out.
  void replace_series(zentrel::Series series, std::span<const zentrel::ChartPoint> points) override;
  void append_live_point(zentrel::ChartPoint point) override;
  double stored_ymax() const override;
  void set_stored_ymax(double value) override;
  void set_extinction_text(const std::string& text) override;
  void run_completed(int32_t run, int32_t final_size) override;
  void pump_events() override;

 signals:
  // Run `run` has written its lines; the event pump that ends it comes next.
  void run_finished(int run);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  // A model file dropped onto the window opens, unless a batch runs.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  class BatchInProgress;

  void handle_run_click();
  // Hands both charts' series the points the batch gave them since the last call.
  void show_chart_changes();
  zentrel::ParameterTexts parameter_texts() const;

  zentrel::BatchState model_;
  zentrel::ChartAdapter* population_chart_;
  zentrel::ChartAdapter* rates_chart_;
  zentrel::ErrorReporter reporter_;
  bool batch_running_ = false;
  bool terminate_requested_ = false;
  // The open model's seed, which stands in for the clock; none: the clock.
  std::optional<uint32_t> model_seed_;
};

// The one main window of the process, created by the program entry.
extern TZentrel_Form* Zentrel_Form;
