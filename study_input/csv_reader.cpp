/*
 * Turns a text file into records, one per call, through a cursor that looks one byte ahead and
 * knows the position for error messages. next_record passes over blank lines, then gives each
 * field to the quoted or the unquoted reader, and these leave the comma or line end for it to
 * consume. Both store bytes through take, which bounds a field's length, and trim the text once it
 * is complete.
 */
#include "study_input/csv_reader.h"

namespace zentrel {

namespace {

bool is_blank(int byte) {
  return byte == ' ' || byte == '\t';
}

void trim_blanks(std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return text.clear();
  text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

void CsvReader::skip_blanks() {
  while (is_blank(file_.peek())) file_.get();
}

bool CsvReader::at_line_end() {
  const int next = file_.peek();
  return next == '\n' || next == '\r' || next == TextFileCursor::kEnd;
}

bool CsvReader::next_record(std::vector<CsvField>& fields, std::size_t max_fields,
                            std::string_view why_max) {
  fields.clear();
  for (;;) {  // blank lines
    skip_blanks();
    if (file_.peek() == TextFileCursor::kEnd) return false;
    if (!at_line_end()) break;
    if (file_.get() == '\r' && file_.peek() == '\n') file_.get();
  }
  for (;;) {
    skip_blanks();
    // Tested before a field is added, so exactly max_fields fit: with a maximum of 2, "1,2," is
    // refused at its empty third field.
    if (fields.size() == max_fields)
      fail(file_.line(), file_.column(),
           "too many fields: more than " + std::to_string(max_fields) + std::string(why_max));
    CsvField& field = fields.emplace_back();
    field.line = file_.line();
    field.column = file_.column();
    if (file_.peek() == '"')
      read_quoted(field.text);
    else
      read_unquoted(field.text);
    if (file_.peek() == ',') {
      file_.get();
      continue;
    }
    // Noted before the line end is consumed, so the position lies on this record's last line and
    // not on the next one.
    end_line_ = file_.line();
    end_column_ = file_.column();
    if (file_.get() == '\r' && file_.peek() == '\n') file_.get();
    return true;
  }
}

void CsvReader::take(std::string& text, int byte, int line, int column) const {
  // Counts bytes before trimming, so blanks after the text use up room too.
  if (text.size() == kMaxFieldBytes)
    fail(line, column, "a field longer than " + std::to_string(kMaxFieldBytes) + " bytes");
  text.push_back(static_cast<char>(byte));
}

void CsvReader::read_quoted(std::string& text) {
  const int line = file_.line();
  const int column = file_.column();
  file_.get();
  for (;;) {
    const int byte = file_.get();
    if (byte == TextFileCursor::kEnd) fail(line, column, "a quote opened here is never closed");
    if (byte == '"') {
      // Of a doubled quote one is stored. Commas and line ends are stored as well, so a quoted
      // field may span lines.
      if (file_.peek() != '"') break;
      file_.get();
    }
    take(text, byte, line, column);
  }
  trim_blanks(text);
  skip_blanks();
  if (file_.peek() != ',' && !at_line_end())
    fail(file_.line(), file_.column(), "text after a closing quote");
}

void CsvReader::read_unquoted(std::string& text) {
  const int line = file_.line();
  const int column = file_.column();
  while (file_.peek() != ',' && !at_line_end()) {
    if (file_.peek() == '"')
      fail(file_.line(), file_.column(), "a quote inside a field that does not start with one");
    take(text, file_.get(), line, column);
  }
  trim_blanks(text);
}

}  // namespace zentrel
