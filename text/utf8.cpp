/*
 * Runs a text through Utf8Checker, either to the end of its first sequence or to its own end.
 */
#include "text/utf8.h"

namespace zentrel {

std::size_t utf8_sequence_length(std::string_view text) {
  Utf8Checker checker;
  for (std::size_t i = 0; i < text.size(); ++i) {
    switch (checker.take(static_cast<unsigned char>(text[i]))) {
      case Utf8Checker::Step::kComplete:
        return i + 1;
      case Utf8Checker::Step::kInvalid:
        return 0;
      case Utf8Checker::Step::kMore:
        break;
    }
  }
  return 0;
}

bool is_valid_utf8(std::string_view text) {
  Utf8Checker checker;
  for (const char c : text)
    if (checker.take(static_cast<unsigned char>(c)) == Utf8Checker::Step::kInvalid) return false;
  // A text cut after E2 82 meets no invalid byte; only the open sequence gives it away.
  return !checker.inside_sequence();
}

}  // namespace zentrel
