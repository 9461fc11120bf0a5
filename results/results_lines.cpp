#include "results/results_lines.h"

#include "model/fp_check.h"
#include "ui/number_text.h"

namespace zentrel {
namespace {

constexpr const char* kLineEnd = "\r\n";

}  // namespace

void write_run_line(ResultsFile& file, int32_t run, int32_t year, int32_t size) {
  file.write(FORMAT_INTEGER(run));
  file.write(" ");
  file.write(FORMAT_INTEGER(year));
  file.write(" ");
  file.write(FORMAT_INTEGER(size));
  file.write(kLineEnd);
}

void write_average_line(ResultsFile& file, int32_t year, int64_t sum, int32_t runs,
                        char decimal_separator) {
  // Extended precision all the way: a quotient rounded to binary64 first can round to another
  // decimal (21 / 20 lies just below 1.05 in extended, just above it in binary64).
  // No runs would divide by zero: raised as the floating-point error, never written as infinity.
  clear_fp_errors();
  const long double average =
      fp_checked(static_cast<long double>(sum) / static_cast<long double>(runs));
  file.write("avg");
  file.write(" ");
  file.write(FORMAT_INTEGER(year));
  file.write(" ");
  file.write(FORMAT_PATTERN("0.0", average, decimal_separator));
  file.write(kLineEnd);
}

}  // namespace zentrel
