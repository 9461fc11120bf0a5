#pragma once

// The report of a batch or a study: one self-contained HTML page (charts inline as SVG, no
// script, no network, no other file) that prints cleanly on A4. Every text from the user is
// escaped. Qt-free, for the command-line tools.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
};

struct ReportPage {
  std::string title;
  std::string version;  // the program and its version
  std::string command;  // as typed
  std::string seed;
  std::vector<std::pair<std::string, std::string>> parameters;  // name, text as typed
  std::vector<ReportTable> tables;
  std::vector<ReportChart> charts;
};

// `text` made fit for the page (valid UTF-8 without control bytes: text/markup_text.h), with &, <,
// >, " and ' written as character references.
std::string escape_html(std::string_view text);

// The SVG element of an SVG document, scaled to the page's width: what goes inline.
std::string inline_svg(std::string_view svg_document);

std::string report_html(const ReportPage& page);

// Writes the page to `path`; throws std::runtime_error naming it when that fails.
void write_report(const std::string& path, const std::string& html);

}  // namespace zentrel
