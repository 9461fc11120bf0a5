/*
 * Turns a starting population's file into counts by age and sex, or into a message that says where
 * the first fault lies. read_start_file loads the whole file and hands its text to
 * parse_start_file, which touches no file itself and returns at the first fault. The parser works
 * on views into that text, so the text has to outlive the parse. Counts are summed in 64 bits and
 * narrowed to 32 only once the total is known to fit.
 */
#include "scenario/start_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "scenario/input_description.h"

namespace zentrel {

namespace {

constexpr std::string_view kHeader = "age,females,males";
// Held in 64 bits so that a sum can pass the 32-bit limit and be compared with it without
// overflowing.
constexpr int64_t kLargest = std::numeric_limits<int32_t>::max();

struct Field {
  std::string_view text;
  int column;
};

// The line's fields at its commas, each with the column it starts at.
std::vector<Field> fields_of(std::string_view line) {
  std::vector<Field> fields;
  std::size_t start = 0;
  // At the last field `comma` is npos, and substr cuts the oversized length to the rest of the
  // line. Neighbouring commas give an empty field: "3,,5" has fields at columns 1, 3 and 4.
  for (;;) {
    const std::size_t comma = line.find(',', start);
    fields.push_back({line.substr(start, comma - start), static_cast<int>(start) + 1});
    if (comma == std::string_view::npos) return fields;
    start = comma + 1;
  }
}

// Null for an empty text or any character but a digit, so signs, spaces and decimal points are
// refused; leading zeros pass. The limit is tested after each digit, so `value` never goes beyond
// ten times `largest` plus 9, which fits 64 bits for the limits used here.
std::optional<int64_t> whole(std::string_view text, int64_t largest) {
  if (text.empty()) return std::nullopt;
  int64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > largest) return std::nullopt;
  }
  return value;
}

// Keeps a message on one line of plain ASCII: at most 40 bytes are shown, each control or
// non-ASCII byte as '?'. The cast matters where char is signed, since bytes from 0x80 up would
// otherwise compare as negative.
std::string quoted(std::string_view text) {
  std::string out = "\"";
  for (const char c : text.substr(0, 40))
    out += static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f ? '?' : c;
  return out + (text.size() > 40 ? "...\"" : "\"");
}

}  // namespace

std::variant<StartCounts, StartFileError> parse_start_file(std::string_view content) {
  StartCounts counts;
  std::vector<bool> seen;
  int64_t total = 0;
  int line_number = 0;
  std::size_t start = 0;
  // The second condition lets an empty text through once, so that it fails on its header. A line
  // end at the very end of the text leaves `start` at the size and makes no empty last row.
  while (start < content.size() || line_number == 0) {
    ++line_number;
    const std::size_t end = content.find('\n', start);
    std::string_view line = content.substr(start, end - start);
    start = end == std::string_view::npos ? content.size() : end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line_number == 1) {
      if (line != kHeader)
        return StartFileError{
            1, 1, "the header must be " + std::string(kHeader) + ", not " + quoted(line)};
      continue;
    }
    if (line.empty()) return StartFileError{line_number, 1, "an empty row"};
    const std::vector<Field> fields = fields_of(line);
    if (fields.size() != 3)
      return StartFileError{
          // With too many fields the column points at the fourth, the first that should not be
          // there; with too few, at the start of the row.
          line_number, fields.size() > 3 ? fields[3].column : 1,
          "a row needs 3 fields (age, females, males), not " + std::to_string(fields.size())};
    const auto age = whole(fields[0].text, kMostSupplementAge);
    if (!age)
      return StartFileError{line_number, fields[0].column,
                            "the age must be a whole number from 0 to " +
                                std::to_string(kMostSupplementAge) + ", not " +
                                quoted(fields[0].text)};
    const auto index = static_cast<std::size_t>(*age);
    if (index < seen.size() && seen[index])
      return StartFileError{line_number, fields[0].column,
                            "the age " + std::to_string(*age) + " is given twice"};
    // Ages may come in any order and leave gaps. A first row of age 4 makes all three vectors 5
    // long, with ages 0 to 3 at zero animals and still unseen, so a later row for age 2 is
    // accepted.
    if (index >= seen.size()) {
      seen.resize(index + 1, false);
      counts.females.resize(index + 1, 0);
      counts.males.resize(index + 1, 0);
    }
    seen[index] = true;
    for (std::size_t k = 1; k <= 2; ++k) {
      const auto count = whole(fields[k].text, kLargest);
      if (!count)
        return StartFileError{line_number, fields[k].column,
                              std::string("the number of ") + (k == 1 ? "females" : "males") +
                                  " must be a whole number from 0 to " + std::to_string(kLargest) +
                                  ", not " + quoted(fields[k].text)};
      total += *count;
      // Tested before the count is stored and after each sex, so the limit holds for females and
      // males of all ages together.
      if (total > kLargest)
        return StartFileError{line_number, fields[k].column,
                              "the file holds more than " + std::to_string(kLargest) + " animals"};
      (k == 1 ? counts.females : counts.males)[index] = static_cast<int32_t>(*count);
    }
  }
  // Reached by a header with no rows as well as by rows whose counts are all 0; the line named is
  // the last one read.
  if (total == 0) return StartFileError{line_number, 1, "the file holds no animal"};
  return counts;
}

std::variant<StartCounts, std::string> read_start_file(const std::string& option,
                                                       const std::string& path) {
  const std::string name = option + " " + path;
  // Only a regular file: a FIFO or a device would block or never end.
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error))
    return name + ": " + (error ? "cannot be read (" + error.message() + ")" : "is not a file");
  // Binary mode leaves line ends as they are on every platform; the parser drops the CR itself.
  std::ifstream in(path, std::ios::binary);
  if (!in) return name + ": cannot be read (" + std::strerror(errno) + ")";
  std::ostringstream content;
  content << in.rdbuf();
  if (in.bad()) return name + ": cannot be read";
  auto parsed = parse_start_file(content.str());
  if (const auto* error = std::get_if<StartFileError>(&parsed))
    return name + ":" + std::to_string(error->line) + ":" + std::to_string(error->column) + ": " +
           error->message;
  return std::get<StartCounts>(std::move(parsed));
}

}  // namespace zentrel
