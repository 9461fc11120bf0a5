#include "ui/Zentrel_unit.h"

#include <QChartView>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QPushButton>
#include <array>
#include <functional>

#include "base/fp_check.h"
#include "text/decimal_separator.h"
#include "ui/Zentrel_layout.h"
#include "ui/chart_adapter.h"
#include "ui/error_text.h"
#include "ui/halt.h"
#include "ui/unread_box_mark.h"

TZentrel_Form* Zentrel_Form = nullptr;

namespace {

// The longest a pump keeps handling events that keep arriving, so that a steady stream of input
// cannot hold the batch up for ever.
constexpr int kPumpLimitMs = 1000;

// The open model's seed stands in for the batch's clock while the batch runs.
class ClockFromSeed {
 public:
  ClockFromSeed(std::function<uint32_t()>& clock, std::optional<uint32_t> seed)
      : clock_(clock), kept_(clock) {
    if (seed) clock_ = [value = *seed] { return value; };
  }
  ~ClockFromSeed() { clock_ = std::move(kept_); }
  ClockFromSeed(const ClockFromSeed&) = delete;
  ClockFromSeed& operator=(const ClockFromSeed&) = delete;

 private:
  std::function<uint32_t()>& clock_;
  std::function<uint32_t()> kept_;
};

template <class T>
T* control(QWidget* window, const char* name) {
  return window->findChild<T*>(QString::fromUtf8(name));
}

}  // namespace

// Marks the batch as running and keeps Run_Button disabled meanwhile, so that a click during a
// batch cannot start a second one on the same model state.
class TZentrel_Form::BatchInProgress {
 public:
  explicit BatchInProgress(TZentrel_Form& form) : form_(form) {
    form_.batch_running_ = true;
    had_focus_ = form_.focusWidget() == form_.Run_Button;
    form_.Run_Button->setEnabled(false);
    focus_moved_to_ = had_focus_ ? form_.focusWidget() : nullptr;
  }
  ~BatchInProgress() {
    form_.show_chart_changes();  // what a batch cut short by an error handed out last
    form_.Run_Button->setEnabled(true);
    // Disabling moved the focus on; give it back unless the user has put it elsewhere since.
    if (had_focus_ && form_.focusWidget() == focus_moved_to_) form_.Run_Button->setFocus();
    form_.batch_running_ = false;
  }
  BatchInProgress(const BatchInProgress&) = delete;
  BatchInProgress& operator=(const BatchInProgress&) = delete;

 private:
  TZentrel_Form& form_;
  bool had_focus_ = false;
  QWidget* focus_moved_to_ = nullptr;
};

TZentrel_Form::TZentrel_Form(QWidget* parent)
    : QWidget(parent), batch_settings(zentrel::default_batch_settings()), reporter_(this) {
  Q_INIT_RESOURCE(resources);
  setWindowTitle(zentrel::kCaption);
  move(zentrel::kLeft, zentrel::kTop);
  resize(zentrel::kClientWidth, zentrel::kClientHeight);
  setFont(zentrel::layout_font(font()));
  zentrel::build_controls(this);

  Run_Button = control<QPushButton>(this, "Run_Button");
  Panel1 = control<QFrame>(this, "Panel1");
  Edit1 = control<QLineEdit>(this, "Edit1");
  Label1 = control<QLabel>(this, "Label1");
  Label2 = control<QLabel>(this, "Label2");
  Label3 = control<QLabel>(this, "Label3");
  Edit2 = control<QLineEdit>(this, "Edit2");
  Label4 = control<QLabel>(this, "Label4");
  Edit3 = control<QLineEdit>(this, "Edit3");
  Label5 = control<QLabel>(this, "Label5");
  Edit4 = control<QLineEdit>(this, "Edit4");
  Label8 = control<QLabel>(this, "Label8");
  Label9 = control<QLabel>(this, "Label9");
  Edit9 = control<QLineEdit>(this, "Edit9");
  Label10 = control<QLabel>(this, "Label10");
  Label11 = control<QLabel>(this, "Label11");
  Image1 = control<QLabel>(this, "Image1");
  Exit_Button = control<QPushButton>(this, "Exit_Button");
  Abort_Button = control<QPushButton>(this, "Abort_Button");
  Chart1 = control<QChartView>(this, "Chart1");
  Label7 = control<QLabel>(this, "Label7");
  Edit5 = control<QLineEdit>(this, "Edit5");
  Edit6 = control<QLineEdit>(this, "Edit6");
  Edit7 = control<QLineEdit>(this, "Edit7");
  Edit8 = control<QLineEdit>(this, "Edit8");
  Chart2 = control<QChartView>(this, "Chart2");
  Label12 = control<QLabel>(this, "Label12");
  Memo1 = control<QPlainTextEdit>(this, "Memo1");

  population_chart_ = new zentrel::ChartAdapter(Chart1, zentrel::population_chart_look());
  rates_chart_ = new zentrel::ChartAdapter(Chart2, zentrel::rates_chart_look());
  Chart1LineSeries1 = population_chart_->series(0);
  Chart1LineSeries2 = population_chart_->series(1);
  Chart2LineSeries1 = rates_chart_->series(0);
  Chart2LineSeries2 = rates_chart_->series(1);

  const std::array<QLineEdit*, zentrel::kParameterCount> boxes{Edit1, Edit2, Edit3, Edit4, Edit5,
                                                               Edit6, Edit7, Edit8, Edit9};
  for (const zentrel::Parameter parameter : zentrel::kReadingOrder)
    zentrel::mark_unread_box(boxes[zentrel::text_index(parameter)], parameter);

  batch_settings.decimal_separator = zentrel::locale_decimal_separator();

  setAcceptDrops(true);  // a model file

  connect(Run_Button, &QPushButton::clicked, this, [this] { handle_run_click(); });
  connect(Exit_Button, &QPushButton::clicked, this, [this] { Exit_ButtonClick(Exit_Button); });
  connect(Abort_Button, &QPushButton::clicked, this, [this] { Abort_ButtonClick(Abort_Button); });
  Run_Button->setFocus();
}

TZentrel_Form::~TZentrel_Form() = default;

void TZentrel_Form::Run_ButtonClick(QObject*) {
  if (batch_running_) return;
  BatchInProgress in_progress(*this);
  const ClockFromSeed clock(batch_settings.tick_count, model_seed_);
  zentrel::run_batch(model_, parameter_texts(), *this, batch_settings);
}

void TZentrel_Form::Exit_ButtonClick(QObject*) {
  close();
}

void TZentrel_Form::Abort_ButtonClick(QObject*) {
  zentrel::halt(0);
}

// Exceptions never leave a handler: the error is reported here, where the click is dispatched.
void TZentrel_Form::handle_run_click() {
  try {
    Run_ButtonClick(Run_Button);
  } catch (...) {
    const std::string message = zentrel::current_exception_message();
    zentrel::clear_fp_errors();
    reporter_.report(message, terminate_requested_);
  }
  // A close asked for during the batch takes effect now that it is over.
  if (terminate_requested_) close();
}

zentrel::ParameterTexts TZentrel_Form::parameter_texts() const {
  // Box k + 1 holds the text of the parameter the batch reads k-th (batch/parameter_table.h).
  const std::array<const QLineEdit*, zentrel::kParameterCount> boxes{
      Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9};
  zentrel::ParameterTexts texts;
  for (const zentrel::Parameter parameter : zentrel::kReadingOrder)
    texts[parameter] = boxes[zentrel::text_index(parameter)]->text().toStdString();
  return texts;
}

void TZentrel_Form::replace_series(zentrel::Series series,
                                   std::span<const zentrel::ChartPoint> points) {
  switch (series) {
    case zentrel::Series::CurrentRun:
      return population_chart_->replace_points(0, points);
    case zentrel::Series::Average:
      return population_chart_->replace_points(1, points);
    case zentrel::Series::Reproduction:
      return rates_chart_->replace_points(0, points);
    case zentrel::Series::Survival:
      return rates_chart_->replace_points(1, points);
  }
}

void TZentrel_Form::append_live_point(zentrel::ChartPoint point) {
  population_chart_->append_point(0, point);
}

double TZentrel_Form::stored_ymax() const {
  return population_chart_->extent().YMax;
}

void TZentrel_Form::set_stored_ymax(double value) {
  population_chart_->set_extent_ymax(value);
}

void TZentrel_Form::set_extinction_text(const std::string& text) {
  // The same text again would only repaint the display.
  const QString shown = QString::fromStdString(text);
  if (shown != Memo1->toPlainText()) Memo1->setPlainText(shown);
}

void TZentrel_Form::run_completed(int32_t run, int32_t) {
  show_chart_changes();  // the series hold the run's points for whoever watches the run's end
  emit run_finished(run);
}

void TZentrel_Form::show_chart_changes() {
  population_chart_->show_pending();
  rates_chart_->show_pending();
}

void TZentrel_Form::pump_events() {
  show_chart_changes();
  QCoreApplication::processEvents(QEventLoop::AllEvents, kPumpLimitMs);
  // Painting and handlers that ran meanwhile may leave floating-point status flags behind; the
  // model's checks must see only its own.
  zentrel::clear_fp_errors();
}

// While a batch runs, a close only records the request: the window stays on screen and working,
// and closes when the batch is over.
void TZentrel_Form::closeEvent(QCloseEvent* event) {
  terminate_requested_ = true;
  if (batch_running_)
    event->ignore();
  else
    event->accept();
}

void TZentrel_Form::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LocaleChange)
    batch_settings.decimal_separator = zentrel::locale_decimal_separator();
  QWidget::changeEvent(event);
}
