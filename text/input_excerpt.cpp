/*
 * Cuts the text before making it printable, so the limit counts input characters and no escape is
 * split.
 */
#include "text/input_excerpt.h"

#include "text/printable_text.h"
#include "text/utf8.h"

namespace zentrel {

std::string shortened_text(std::string_view text, std::size_t max_characters) {
  std::size_t end = 0;
  for (std::size_t characters = 0; end < text.size(); ++characters) {
    if (characters == max_characters)
      return std::string(text.substr(0, end)) + "\xe2\x80\xa6";  // U+2026
    const std::size_t length = utf8_sequence_length(text.substr(end));
    // Length 0 counts as a one-byte character; without that step the loop would stay on this byte.
    end += length == 0 ? 1 : length;
  }
  return std::string(text);
}

std::string input_excerpt(std::string_view text) {
  return printable_text(shortened_text(text));
}

std::string delimited_text(std::string_view text) {
  const std::string shortened = shortened_text(text);
  // Searches the whole text, not the shortened one, so a blank beyond the cut still brings quotes.
  if (!text.empty() && text.find_first_of(" \t") == std::string_view::npos) return shortened;
  return "\"" + shortened + "\"";
}

std::string delimited_excerpt(std::string_view text) {
  return printable_text(delimited_text(text));
}

}  // namespace zentrel
