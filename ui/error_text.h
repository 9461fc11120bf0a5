#pragma once

// What the error box says, built from the message of the error being handled.

#include <string>
#include <string_view>

namespace zentrel {

// The message of the exception being handled (call inside a catch block): what() of a standard
// exception, "Out of memory" for a failed allocation, empty for anything else.
std::string current_exception_message();

// The message as UTF-8 (a text that is not valid UTF-8 is read as Latin-1), with a full stop
// appended unless it is empty or already ends in one.
std::string message_with_full_stop(std::string_view message);

// "<message>.\r\n\r\nPress OK to ignore and risk data corruption.\r\nPress Cancel to kill the
// program."
std::string error_box_text(std::string_view message);

}  // namespace zentrel
