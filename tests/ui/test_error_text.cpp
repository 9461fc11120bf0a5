// The error box's text and the message taken from the error being handled.

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>

#include "base/errors.h"
#include "ui/error_text.h"

namespace zentrel {
namespace {

constexpr const char* kAdvice =
    "\r\n\r\nPress OK to ignore and risk data corruption.\r\nPress Cancel to kill the program.";

TEST(ErrorText, FullStopIsAppendedOnceAndTheAdviceFollows) {
  struct Case {
    std::string message;
    std::string first_line;
  } cases[] = {
      {"Access denied", "Access denied."},
      {"Unknown Run-Time error : 021", "Unknown Run-Time error : 021."},
      {"Already a sentence.", "Already a sentence."},
      {"", ""},  // the text then begins with the two line breaks
      {"Ends in dots...", "Ends in dots..."},
      {"Fl\xC3\xA4"
       "che",
       "Fl\xC3\xA4"
       "che."},  // valid UTF-8 stays as it is
      {"Fl\xE4"
       "che",
       "Fl\xC3\xA4"
       "che."},                                       // Latin-1 becomes UTF-8
      {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xC2\x80."},  // a surrogate is no UTF-8
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(error_box_text(c.message), c.first_line + kAdvice);
  }
}

template <class Thrown>
std::string message_of(Thrown thrown) {
  try {
    throw thrown;
  } catch (...) {
    return current_exception_message();
  }
}

TEST(ErrorText, MessageOfTheErrorBeingHandled) {
  EXPECT_EQ(message_of(FloatingPointError(kDivisionByZero)), "Division by zero");
  EXPECT_EQ(message_of(InOutError(5, "Access denied")), "Access denied");
  EXPECT_EQ(message_of(OutOfMemoryError()), "Out of memory");
  EXPECT_EQ(message_of(std::bad_alloc()), "Out of memory");
  EXPECT_EQ(message_of(std::runtime_error("something else")), "something else");
  EXPECT_EQ(message_of(42), "");
}

}  // namespace
}  // namespace zentrel
