#include "ui/unread_box_mark.h"

#include <QEvent>
#include <QFrame>
#include <QLineEdit>

#include "batch/text_reading.h"

namespace zentrel {

namespace {

constexpr const char* kFrameName = "zentrel_unread_frame";

// The red frame lies over the box as a child of its own, made when first needed and only shown
// or hidden after: the box's own look (style, palette, font) is never touched.
class UnreadFrame final : public QFrame {
 public:
  explicit UnreadFrame(QLineEdit* box) : QFrame(box) {
    setObjectName(kFrameName);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setStyleSheet(QStringLiteral("QFrame { border: 2px solid #d00000; background: transparent; }"));
    setGeometry(box->rect());
    box->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize) setGeometry(static_cast<QWidget*>(watched)->rect());
    return false;
  }
};

UnreadFrame* frame_of(const QLineEdit* box) {
  return box->findChild<UnreadFrame*>(kFrameName, Qt::FindDirectChildrenOnly);
}

void update_mark(QLineEdit* box, Parameter parameter) {
  const bool unread =
      read_as_batch(parameter, box->text().toStdString()).kind == TextReading::Kind::kZero;
  if (unread == box_marked_unread(box)) return;
  UnreadFrame* frame = frame_of(box);
  if (frame == nullptr) frame = new UnreadFrame(box);
  frame->setVisible(unread);
  box->setToolTip(unread ? unread_box_tip() : QString());
}

}  // namespace

QString unread_box_tip() {
  return QStringLiteral("This text cannot be read: the batch counts it as 0.");
}

void mark_unread_box(QLineEdit* box, Parameter parameter) {
  update_mark(box, parameter);
  QObject::connect(box, &QLineEdit::textChanged, box,
                   [box, parameter] { update_mark(box, parameter); });
}

bool box_marked_unread(const QLineEdit* box) {
  const UnreadFrame* frame = frame_of(box);
  return frame != nullptr && !frame->isHidden();
}

}  // namespace zentrel
