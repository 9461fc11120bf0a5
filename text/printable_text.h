#pragma once

// Texts the user typed, made safe to echo on a terminal.

#include <string>
#include <string_view>

namespace zentrel {

// `text` with every byte that could move the cursor or command the terminal shown as an escape:
// tab, CR and LF as \t, \r, \n; other control bytes (including DEL) and bytes that are not
// well-formed UTF-8 as \xHH; a backslash as \\ so that the escapes stay unambiguous. Everything
// else, including well-formed non-ASCII characters, is kept.
std::string printable_text(std::string_view text);

}  // namespace zentrel
