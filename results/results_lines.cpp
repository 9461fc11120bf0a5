#include "results/results_lines.h"

#include <string_view>

#include "base/fp_check.h"
#include "text/number_text.h"

namespace zentrel {
namespace {

constexpr const char* kLineEnd = "\r\n";

}  // namespace

// The six items go through the buffer in one write: the same bytes reach the file in the same
// 256-byte chunks, and a chunk that fails stops the line at the same byte, as six writes would.
// A batch writes a hundred of these lines per run, so the saved calls count.
void write_run_line(ResultsFile& file, int32_t run, int32_t year, int32_t size) {
  char line[3 * kIntegerTextMax + 4];
  char* end = FORMAT_INTEGER(run, line);
  *end++ = ' ';
  end = FORMAT_INTEGER(year, end);
  *end++ = ' ';
  end = FORMAT_INTEGER(size, end);
  *end++ = '\r';
  *end++ = '\n';
  file.write(std::string_view(line, static_cast<std::size_t>(end - line)));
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
