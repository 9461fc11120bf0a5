// The window's model file: opened from the command line or dropped onto the window, read by the
// core (model_file/model_settings.h) as the commands read it.

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <array>
#include <variant>

#include "base/fp_check.h"
#include "model_file/model_caption.h"
#include "model_file/model_settings.h"
#include "ui/Zentrel_layout.h"
#include "ui/Zentrel_unit.h"
#include "ui/chart_adapter.h"
#include "ui/error_box.h"
#include "ui/error_text.h"

namespace {

// The file a drag carries, as the file system names it; empty when it carries none (or there is
// no room to tell, since an exception would cross Qt's dispatch).
std::string dragged_file(const QMimeData* data) noexcept {
  try {
    if (data == nullptr || !data->hasUrls() || data->urls().isEmpty()) return {};
    const QUrl url = data->urls().front();
    return url.isLocalFile() ? QFile::encodeName(url.toLocalFile()).toStdString() : std::string();
  } catch (...) {
    return {};
  }
}

}  // namespace

bool TZentrel_Form::open_model_file(const std::string& path) {
  // Called from the event loop: an exception would cross Qt's dispatch.
  try {
    auto reading = zentrel::read_model_settings(path);
    if (const auto* message = std::get_if<std::string>(&reading)) {
      const std::string text = zentrel::message_with_full_stop(*message);
      zentrel::ErrorBox::ask(this, zentrel::application_title(), QString::fromStdString(text));
      return false;
    }
    const zentrel::ModelSettings& model = std::get<zentrel::ModelSettings>(reading);
    const std::array<QLineEdit*, zentrel::kParameterCount> boxes{Edit1, Edit2, Edit3, Edit4, Edit5,
                                                                 Edit6, Edit7, Edit8, Edit9};
    for (const zentrel::Parameter parameter : zentrel::kReadingOrder)
      boxes[zentrel::text_index(parameter)]->setText(
          QString::fromStdString(model.texts[parameter]));
    batch_settings.scenario = model.scenario;
    population_chart_->set_year_span(model.scenario.years);
    model_seed_ = model.seed;
    const std::string name = QFileInfo(QFile::decodeName(path.c_str())).fileName().toStdString();
    setWindowTitle(
        QString::fromStdString(zentrel::model_caption(zentrel::kCaption, name, model.scenario)));
    return true;
  } catch (...) {
    const std::string message = zentrel::current_exception_message();
    zentrel::clear_fp_errors();
    reporter_.report(message, terminate_requested_);
    return false;
  }
}

void TZentrel_Form::dragEnterEvent(QDragEnterEvent* event) {
  if (!batch_running_ && !dragged_file(event->mimeData()).empty()) event->acceptProposedAction();
}

void TZentrel_Form::dropEvent(QDropEvent* event) {
  const std::string path = dragged_file(event->mimeData());
  if (batch_running_ || path.empty()) return;
  event->acceptProposedAction();
  // Once the drop is over: the drag's source waits for it, and a bad file's box would hold it.
  QTimer::singleShot(0, this, [this, path] {
    if (!batch_running_) open_model_file(path);
  });
}
