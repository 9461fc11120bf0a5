#pragma once

// The report of a batch, a study or a search for the minimum viable population: one
// self-contained HTML page, with the model in words (plots/model_text.h) and its model file, shown
// and offered for download, (charts inline as SVG, no script, no network, no other file) that
// prints cleanly on A4. Every text from the user is
// escaped. Qt-free, for the command-line tools.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "study/horizon_words.h"

namespace zentrel {

struct ReportTable {
  std::string caption;
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> replay;  // the command that repeats each row; empty: none
  std::string note;                 // under the table; empty: none
};

struct ReportChart {
  std::string caption;
  std::string svg;  // as drawn: an SVG document
  // A chart of every one of many sets: folded away under its caption when the page folds.
  bool of_every_set = false;
};

struct ReportPage {
  std::string title;
  std::string version;  // the program and its version
  std::string command;  // as typed
  std::string seed;
  Horizon horizon;  // the runs', in the model's words
  // Right under the command, before the model: the table the reader chooses from; none: none.
  std::optional<ReportTable> lead;
  // Right under the lead: its values drawn in one chart; none: none.
  std::optional<ReportChart> lead_chart;
  // After the lead, before the charts: a Latin hypercube's ranking; none: none.
  std::optional<ReportTable> ranking;
  std::vector<std::pair<std::string, std::string>> parameters;  // name, text as typed
  // The model file that reruns the analysis (model_file/), shown under the model in words and
  // offered for download as `model_file_name`; empty: none. `model_note` says what it holds.
  std::string model_file;
  std::string model_file_name;
  std::string model_note;
  std::vector<std::string> findings;  // the results in plain sentences; empty: none
  std::vector<ReportTable> tables;
  std::vector<ReportChart> charts;
  // With many sets, the findings and the tables are folded away under a line that says what they
  // hold, so that the page opens on the answer.
  bool fold = false;
  // The lead, the ranking and the charts open the page, before the model; else the charts end
  // it.
  bool answer_first = false;
};

// `text` made fit for the page (valid UTF-8 without control bytes: text/markup_text.h), with &, <,
// >, " and ' written as character references.
std::string escape_html(std::string_view text);

// The SVG element of an SVG document, scaled to the page's width: what goes inline.
std::string inline_svg(std::string_view svg_document);

// A command line, escaped, that wraps only between its options: each "--option value" pair (and
// any other word) in a span that does not break. Words are split at spaces outside single quotes.
std::string command_html(std::string_view command);

// The title, the command, the lead, its chart and the ranking, then the model (in words, and its
// file), the parameters, the findings and the tables; the charts after the ranking when the
// answer comes first, else last.
std::string report_html(const ReportPage& page);

// Writes the page to `path`; throws std::runtime_error naming it when that fails.
void write_report(const std::string& path, const std::string& html);

}  // namespace zentrel
