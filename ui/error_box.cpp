/*
 * Builds the error box and turns the button pressed into an answer. ask() builds the box in either
 * case, then hands it to a stored responder or runs it modally.
 */
#include "ui/error_box.h"

#include <QPushButton>
#include <utility>

namespace zentrel {

std::unique_ptr<QMessageBox> ErrorBox::make(QWidget* parent, const QString& caption,
                                            const QString& text) {
  auto box = std::make_unique<QMessageBox>(parent);
  box->setIcon(QMessageBox::Critical);
  box->setWindowTitle(caption);
  // Keeps Qt from reading a message with tags in it as rich text.
  box->setTextFormat(Qt::PlainText);
  box->setText(text);
  QPushButton* ok = box->addButton("&OK", QMessageBox::AcceptRole);
  QPushButton* cancel = box->addButton("Cancel", QMessageBox::RejectRole);
  box->setDefaultButton(ok);
  // Makes Escape and the window's close button count as Cancel.
  box->setEscapeButton(cancel);
  return box;
}

ErrorBox::Answer ErrorBox::ask(QWidget* parent, const QString& caption, const QString& text) {
  std::unique_ptr<QMessageBox> box = make(parent, caption, text);
  // The slot is emptied before the responder runs, so a responder can set the one for the
  // following ask().
  if (Responder responder = std::exchange(next_responder(), nullptr)) return responder(*box);
  box->exec();
  const bool ok = box->clickedButton() != nullptr &&
                  box->buttonRole(box->clickedButton()) == QMessageBox::AcceptRole;
  return ok ? Answer::Ok : Answer::Cancel;
}

void ErrorBox::set_next_responder(Responder answer) {
  next_responder() = std::move(answer);
}

void ErrorBox::set_next_answer(Answer answer) {
  set_next_responder([answer](QMessageBox&) { return answer; });
}

ErrorBox::Responder& ErrorBox::next_responder() {
  static Responder responder;
  return responder;
}

}  // namespace zentrel
