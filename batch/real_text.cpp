/*
 * Reads a real strictly: an error position other than 0 or a FloatingPointError from either call
 * gives null.
 */
#include "batch/real_text.h"

#include "base/errors.h"
#include "text/number_text.h"

namespace zentrel {

std::optional<double> read_real_text(std::string_view text) {
  try {
    const ParsedReal parsed = PARSE_REAL(text);
    if (parsed.error_position != 0) return std::nullopt;
    return STORE_REAL(parsed.value);
  } catch (const FloatingPointError&) {
    return std::nullopt;
  }
}

}  // namespace zentrel
