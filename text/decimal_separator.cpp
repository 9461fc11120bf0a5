#include "text/decimal_separator.h"

#include <langinfo.h>
#include <locale.h>

namespace zentrel {

char locale_decimal_separator() {
  // A locale object of its own, so the process's locale (and with it every other conversion)
  // stays untouched.
  const locale_t numeric = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
  if (numeric == static_cast<locale_t>(0)) return '.';
  const char* symbol = nl_langinfo_l(RADIXCHAR, numeric);
  char separator = '.';
  // The first byte of a symbol of several bytes that is not ASCII (such as U+066B in UTF-8) is
  // no character by itself: written alone it would corrupt the results file.
  if (symbol != nullptr && symbol[0] != '\0' &&
      (static_cast<unsigned char>(symbol[0]) < 0x80 || symbol[1] == '\0')) {
    separator = symbol[0];
  }
  freelocale(numeric);
  return separator;
}

}  // namespace zentrel
