#pragma once

// The modal error box, behind a seam so that tests can answer it without showing it.

#include <QMessageBox>
#include <QString>
#include <functional>
#include <memory>

namespace zentrel {

class ErrorBox {
 public:
  enum class Answer { Ok, Cancel };

  // The box as it is shown: `text`, caption `caption`, an error icon, "&OK" (the default) and
  // "Cancel".
  static std::unique_ptr<QMessageBox> make(QWidget* parent, const QString& caption,
                                           const QString& text);

  // Shows the box modally and waits. OK gives Ok; Cancel or closing the box any other way
  // gives Cancel.
  static Answer ask(QWidget* parent, const QString& caption, const QString& text);

  // Tests: the next ask() calls `answer` with the box it would show, instead of showing it, and
  // returns what it returns. Used once, then cleared.
  using Responder = std::function<Answer(QMessageBox&)>;
  static void set_next_responder(Responder answer);
  static void set_next_answer(Answer answer);

 private:
  static Responder& next_responder();
};

}  // namespace zentrel
