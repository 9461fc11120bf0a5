/*
 * Turns the exception being handled into a message, and the message into UTF-8 text for the box or
 * the error stream.
 */
#include "ui/error_text.h"

#include <exception>
#include <new>

#include "text/utf8.h"

namespace zentrel {

namespace {

std::string latin1_to_utf8(std::string_view text) {
  std::string out;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      out += c;
    } else {
      // Two bytes hold the upper two and lower six bits: 0xE9 becomes 0xC3 0xA9.
      out += static_cast<char>(0xC0 | (byte >> 6));
      out += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return out;
}

}  // namespace

std::string current_exception_message() {
  try {
    // Rethrows the current exception to sort it by type; with none active this would call
    // std::terminate().
    throw;
  } catch (const std::bad_alloc&) {
    // Caught before its base class std::exception, whose handler would return what() instead.
    return "Out of memory";
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return "";
  }
}

std::string message_with_full_stop(std::string_view message) {
  std::string text = is_valid_utf8(message) ? std::string(message) : latin1_to_utf8(message);
  if (!text.empty() && text.back() != '.') text += '.';
  return text;
}

std::string error_box_text(std::string_view message) {
  return message_with_full_stop(message) +
         "\r\n\r\nPress OK to ignore and risk data corruption.\r\nPress Cancel to kill the "
         "program.";
}

}  // namespace zentrel
