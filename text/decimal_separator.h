#pragma once

namespace zentrel {

// The first byte of the decimal symbol of the user's locale (LC_NUMERIC, from the environment),
// or '.' when the locale cannot be read or has none. Does not change the process's locale.
char locale_decimal_separator();

}  // namespace zentrel
