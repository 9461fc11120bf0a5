#pragma once

namespace zentrel {

// Whether `byte` can separate the decimals of the average lines without breaking their layout
// or their reading: not a digit, sign, blank, line end or other ASCII control byte.
bool keeps_line_layout(char byte);

// The separator a locale's decimal symbol gives: its first byte when that is a character by itself
// and keeps the line layout, else '.'. `symbol` may be null.
char separator_from_symbol(const char* symbol);

// The first byte of the decimal symbol of the user's locale (LC_NUMERIC, from the environment),
// or '.' when the locale cannot be read, has none, or has one that would break the layout. Does
// not change the process's locale.
char locale_decimal_separator();

}  // namespace zentrel
