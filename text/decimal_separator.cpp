#include "text/decimal_separator.h"

#include <langinfo.h>
#include <locale.h>

namespace zentrel {

bool keeps_line_layout(char byte) {
  const auto code = static_cast<unsigned char>(byte);
  if (code < 0x20 || code == 0x7f) return false;  // tab, CR, LF and the other control bytes
  if (byte >= '0' && byte <= '9') return false;   // would read as part of the number
  return byte != ' ' && byte != '-' && byte != '+';
}

char separator_from_symbol(const char* symbol) {
  if (symbol == nullptr || symbol[0] == '\0') return '.';
  // The first byte of a symbol of several bytes that is not ASCII (such as U+066B in UTF-8) is
  // no character by itself: written alone it would corrupt the results file.
  if (static_cast<unsigned char>(symbol[0]) >= 0x80 && symbol[1] != '\0') return '.';
  return keeps_line_layout(symbol[0]) ? symbol[0] : '.';
}

char locale_decimal_separator() {
  // A locale object of its own, so the process's locale (and with it every other conversion)
  // stays untouched.
  const locale_t numeric = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
  if (numeric == static_cast<locale_t>(0)) return '.';
  const char separator = separator_from_symbol(nl_langinfo_l(RADIXCHAR, numeric));
  freelocale(numeric);
  return separator;
}

}  // namespace zentrel
