// Writes the sections of a command's manual page that come from the program's tables: every
// column the command can write, with its unit and meaning, and every parameter it reads. The
// build adds them to the page help2man makes from --help, so the page lists what the tables
// hold and nothing written apart from them.
//   zentrel-manual-sections COMMAND > COMMAND-tables.h2m

#include <cstdio>
#include <string>
#include <string_view>

#include "batch/input_table.h"
#include "study_output/column_notes.h"

namespace {

using zentrel::ColumnNote;
using zentrel::StudyTable;

// roff: a backslash is \e, a hyphen \- (so that it is copied as typed), and no line starts with
// a control character.
std::string roff(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '\\')
      out += "\\e";
    else if (c == '-')
      out += "\\-";
    else
      out += c;
  }
  if (!out.empty() && (out.front() == '.' || out.front() == '\'')) out.insert(0, "\\&");
  return out;
}

void print_columns(StudyTable table, std::string_view title) {
  std::printf(".SS \"%s\"\n", roff(title).c_str());
  for (const ColumnNote& note : zentrel::column_notes(table))
    std::printf(".TP\n.B %s\n(%s) %s\n", roff(note.name).c_str(), roff(note.unit).c_str(),
                roff(note.meaning).c_str());
}

void print_study_columns() {
  std::printf(
      "[COLUMNS]\n"
      "Each column's unit is in parentheses (the JSON table's \\fBcolumns\\fR object gives the "
      "same). A field is empty in CSV, and null in JSON, where there is nothing to measure. The "
      "scenario's texts and measures are there when some set has a scenario that acts, the "
      "growth columns from \\fBr_stochastic\\fR on with a scenario or \\fB\\-\\-projection\\fR; "
      "\\fBquasi_T\\fR stands for one column per threshold T of \\fB\\-\\-quasi\\fR.\n");
  print_columns(StudyTable::kBatches, "The table (--csv; --json holds the same fields)");
  print_columns(StudyTable::kPooled, "The pooled table (--pooled)");
  print_columns(StudyTable::kCurves, "The curves (--curves)");
  print_columns(StudyTable::kRanking, "The ranking (--sensitivity)");
}

void print_parameters(std::string_view key_words) {
  std::printf("[PARAMETERS]\nEvery parameter with its option, %s, unit and default.\n",
              std::string(key_words).c_str());
  for (const zentrel::InputDescription& input : zentrel::kInputs) {
    std::printf(".TP\n.BR \\-\\-%s \" (%s)\"\n", roff(input.option).c_str(),
                roff(input.column).c_str());
    const std::string unit = input.unit.empty() ? "a number" : std::string(input.unit);
    std::printf("%s; %s; default %s\n", roff(input.help).c_str(), roff(unit).c_str(),
                input.default_text.empty() ? "not given" : roff(input.default_text).c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view command = argc == 2 ? argv[1] : "";
  if (command == "zentrel-study" || command == "zentrel-study-merge") {
    print_study_columns();
    if (command == "zentrel-study") print_parameters("its column in the tables and design files");
  } else if (command == "zentrel-batch") {
    print_parameters("its key in the JSON summary (under parameters or scenario)");
  } else {
    std::fprintf(
        stderr, "usage: zentrel-manual-sections zentrel-batch|zentrel-study|zentrel-study-merge\n");
    return 2;
  }
  return 0;
}
