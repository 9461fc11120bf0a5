#pragma once

// What a message quotes of a text the user gave: a bounded piece, so that a file's 10 MB column
// name or an option's endless value cannot flood the terminal.

#include <cstddef>
#include <string>
#include <string_view>

namespace zentrel {

// The most characters of an input a message quotes.
inline constexpr std::size_t kExcerptCharacters = 80;

// The first `max_characters` characters of `text` (a well-formed UTF-8 sequence is one
// character, any other byte is one), followed by "…" (U+2026) when something was cut. The marker
// is not "...", which an interval text FROM..TO could end with. Bytes are kept as they are: for
// messages that are made printable as a whole before they are shown.
std::string shortened_text(std::string_view text, std::size_t max_characters = kExcerptCharacters);

// printable_text of shortened_text: for messages shown as they are.
std::string input_excerpt(std::string_view text);

// shortened_text set among a message's words: between double quotes when it is empty or holds a
// space or tab, so that it can be seen and does not run into the words around it ("the list \"\"
// is empty", not "the list  is empty").
std::string delimited_text(std::string_view text);

// printable_text of delimited_text: for messages shown as they are.
std::string delimited_excerpt(std::string_view text);

}  // namespace zentrel
