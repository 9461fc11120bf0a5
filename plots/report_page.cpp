/*
 * Builds one HTML page from a filled ReportPage by appending to a single string. report_html fixes
 * the order of the sections and hands the string by reference to the add_ helpers, each of which
 * appends a complete piece of markup and keeps no state. Text to be read passes through
 * escape_html; command lines pass through command_html, which escapes them unit by unit; a chart's
 * SVG goes in as markup, cut down by inline_svg. `fold` wraps findings, tables and some charts in
 * details elements, and `answer_first` picks the place of the charts. write_report stores the
 * finished string as a separate step.
 */
#include "plots/report_page.h"

#include <regex>

#include "plots/model_text.h"
#include "plots/report_words.h"
#include "system/whole_file.h"
#include "text/data_url.h"
#include "text/markup_text.h"

namespace zentrel {

namespace {

// Screen and A4 paper alike; on paper a chart or a table row is never cut in two.
constexpr std::string_view kStyle = R"(
body { font-family: "DejaVu Sans", sans-serif; font-size: 10pt; color: #000; margin: 2em auto;
       max-width: 60em; padding: 0 1em; }
h1 { color: #00f; font-size: 16pt; font-weight: normal; }
h2 { font-size: 12pt; border-bottom: 1px solid #888; }
table { border-collapse: collapse; margin: 0.5em 0; max-width: 100%; }
th, td { border: 1px solid #bbb; padding: 0.15em 0.4em; text-align: left; vertical-align: top; }
th { background: #eee; }
td.number { text-align: right; }
tr.replay td { border-top: none; font-family: "DejaVu Sans Mono", monospace; font-size: 8pt;
               color: #444; }
code, pre { font-family: "DejaVu Sans Mono", monospace; }
pre { font-size: 8pt; white-space: pre-wrap; background: #f6f6f6; padding: 0.5em; }
figure { margin: 1em 0; break-inside: avoid; page-break-inside: avoid; }
figure svg { width: 100%; height: auto; display: block; }
figcaption { font-size: 9pt; color: #444; }
.note, footer { font-size: 9pt; color: #444; }
@page { size: A4; margin: 15mm; }
@media print {
  body { margin: 0; max-width: none; padding: 0; font-size: 9pt; }
  h2 { break-after: avoid; page-break-after: avoid; }
  tr { break-inside: avoid; page-break-inside: avoid; }
  thead { display: table-header-group; }
}
)";

// Decides which table cells are aligned right: strtod must consume the whole text, so "0.1234" and
// "4.20e-04" count, while "12%" and the "-" of a missing value do not.
bool is_number(const std::string& text) {
  // Without this test an empty cell would count as a number, since strtod stops at the start,
  // which is also the end.
  if (text.empty()) return false;
  char* end = nullptr;
  std::strtod(text.c_str(), &end);
  return end == text.c_str() + text.size();
}

void add_table(std::string& html, const ReportTable& table) {
  html += "<h2>" + escape_html(table.caption) + "</h2>\n<table>\n<thead><tr>";
  for (const std::string& name : table.header) html += "<th>" + escape_html(name) + "</th>";
  html += "</tr></thead>\n<tbody>\n";
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    html += "<tr>";
    for (const std::string& cell : table.rows[r])
      html += (is_number(cell) ? "<td class=\"number\">" : "<td>") + escape_html(cell) + "</td>";
    html += "</tr>\n";
    // `replay` may be shorter than `rows` or hold empty entries; those rows get no command line
    // under them. The command sits in a row of its own that spans as many columns as the header
    // has.
    if (r < table.replay.size() && !table.replay[r].empty())
      html += "<tr class=\"replay\"><td colspan=\"" + std::to_string(table.header.size()) + "\">" +
              command_html(table.replay[r]) + "</td></tr>\n";
  }
  html += "</tbody>\n</table>\n";
  if (!table.note.empty()) html += "<p class=\"note\">" + escape_html(table.note) + "</p>\n";
}

// The words of a command line: split at spaces, but not inside single quotes (a shell's quoting).
std::vector<std::string> command_words(std::string_view command) {
  std::vector<std::string> words;
  std::string word;
  bool quoted = false;
  for (const char c : command) {
    // The quote only flips the state and is then kept in the word by the branch below, so the page
    // shows the command as typed. After an unclosed quote the rest of the line is one word.
    if (c == '\'') quoted = !quoted;
    if (c == ' ' && !quoted) {
      // The test for an empty word makes a run of spaces act as one separator.
      if (!word.empty()) words.push_back(std::move(word));
      // A moved-from string has no guaranteed content, so it is emptied before the next word is
      // gathered.
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

void add_model(std::string& html, const ReportPage& page) {
  html += "<h2>The model</h2>\n";
  for (const std::string& paragraph : model_paragraphs(page.horizon))
    html += "<p>" + escape_html(paragraph) + "</p>\n";
  for (const std::string& paragraph : acting_force_paragraphs(page.parameters))
    html += "<p>" + escape_html(paragraph) + "</p>\n";
  // Without a model file its note is left out too, as the note only continues the sentence that
  // holds the link.
  if (page.model_file.empty()) return;
  // The page alone reruns the analysis: the file is on it, to read and to save.
  const std::string name = escape_html(page.model_file_name);
  // The link is built from the file's text as it stands, whereas the copy in the pre element below
  // goes through escape_html and so may differ from it in bytes that markup cannot hold.
  html += "<p>The model file <a download=\"" + name + "\" href=\"" +
          data_url("application/toml;charset=utf-8", page.model_file) + "\">" + name + "</a>";
  if (!page.model_note.empty()) html += ": " + escape_html(page.model_note);
  html += "</p>\n<details>\n<summary>The model file " + name + "</summary>\n<pre>" +
          escape_html(page.model_file) + "</pre>\n</details>\n";
}

void add_figure(std::string& html, const ReportChart& chart) {
  html += "<figure>\n" + inline_svg(chart.svg) + "\n<figcaption>" + escape_html(chart.caption) +
          "</figcaption>\n</figure>\n";
}

// Adds the heading only when there are charts. A chart folds only if the page folds and the chart
// is marked of_every_set; its caption then appears twice, as the line to open and under the
// picture.
void add_charts(std::string& html, const std::vector<ReportChart>& charts, bool fold) {
  if (!charts.empty()) html += "<h2>Charts</h2>\n";
  for (const ReportChart& chart : charts) {
    const bool folded = fold && chart.of_every_set;
    if (folded) html += "<details>\n<summary>" + escape_html(chart.caption) + "</summary>\n";
    add_figure(html, chart);
    if (folded) html += "</details>\n";
  }
}

}  // namespace

// Joins words into units and puts a plain space between the units, the only places where the line
// may wrap. "prog --runs 10 --fold" gives three spans: "prog", "--runs 10" and "--fold". A word
// after an option counts as its value unless it starts with "--" itself, and the inner ++w keeps
// that value from being added again.
std::string command_html(std::string_view command) {
  const std::vector<std::string> words = command_words(command);
  std::string html;
  for (std::size_t w = 0; w < words.size(); ++w) {
    std::string unit = words[w];
    // An option keeps its value beside it.
    if (words[w].starts_with("--") && w + 1 < words.size() && !words[w + 1].starts_with("--"))
      unit += " " + words[++w];
    if (!html.empty()) html += " ";
    html += "<span style=\"white-space:nowrap\">" + escape_html(unit) + "</span>";
  }
  return html;
}

std::string escape_html(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // One pass over the cleaned text, so the & of a reference just written is not escaped again.
  // Text that is already escaped must not come here a second time: "&lt;" would turn into
  // "&amp;lt;".
  for (const char c : markup_text(text)) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string inline_svg(std::string_view svg_document) {
  // Whatever stands before the element, such as an XML declaration, has no place inside an HTML
  // body. Without an svg element the result is empty and the figure shows its caption alone.
  const std::size_t start = svg_document.find("<svg");
  if (start == std::string_view::npos) return "";
  std::string svg(svg_document.substr(start));
  // The picture's own size in millimetres would not follow the page: the view box keeps its
  // proportions at the width of the column.
  const std::size_t tag_end = svg.find('>');
  std::string tag = svg.substr(0, tag_end);
  // Only the opening tag is changed, so shapes inside the picture keep their sizes. The space at
  // the start of the pattern keeps it from matching the end of a longer name such as stroke-width.
  tag = std::regex_replace(tag, std::regex(R"( (width|height)="[^"]*")"), "");
  return tag + svg.substr(tag_end);
}

std::string report_html(const ReportPage& page) {
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
      escape_html(page.title) + "</title>\n<style>" + std::string(kStyle) +
      "</style>\n</head>\n<body>\n";
  html += "<h1>" + escape_html(page.title) + "</h1>\n";
  html += "<p>" + escape_html(page.version) + ". Seed <strong>" + escape_html(page.seed) +
          "</strong>. Command: <code>" + command_html(page.command) + "</code></p>\n";
  // These parts are added directly, so they never fold, and the lead chart stands without the
  // "Charts" heading.
  if (page.lead) add_table(html, *page.lead);
  if (page.lead_chart) add_figure(html, *page.lead_chart);
  if (page.ranking) add_table(html, *page.ranking);
  // This call and the one before the footer test opposite values of `answer_first`, so the charts
  // are added exactly once.
  if (page.answer_first) add_charts(html, page.charts, page.fold);
  add_model(html, page);
  html += "<h2>Parameters as typed</h2>\n<table>\n";
  for (const auto& [name, text] : page.parameters)
    html += "<tr><th>" + escape_html(name) + "</th><td><code>" + escape_html(text) +
            "</code></td></tr>\n";
  html += "</table>\n";
  if (!page.findings.empty()) {
    html += "<h2>Results</h2>\n";
    // The opening and closing tags hang on the same flag and must stay paired, or the rest of the
    // page would end up inside the fold.
    if (page.fold)
      html += "<details>\n<summary>" +
              counted(static_cast<int64_t>(page.findings.size()), "sentence") +
              ", one per set</summary>\n";
    for (const std::string& finding : page.findings)
      html += "<p>" + escape_html(finding) + "</p>\n";
    if (page.fold) html += "</details>\n";
  }
  for (const ReportTable& table : page.tables) {
    if (page.fold)
      html += "<details>\n<summary>" + escape_html(table.caption) + ": " +
              counted(static_cast<int64_t>(table.rows.size()), "row") + "</summary>\n";
    add_table(html, table);
    if (page.fold) html += "</details>\n";
  }
  if (!page.answer_first) add_charts(html, page.charts, page.fold);
  html += "<footer>Made by " + escape_html(page.version) + ".</footer>\n</body>\n</html>\n";
  return html;
}

void write_report(const std::string& path, const std::string& html) {
  write_whole_file(path, html);
}

}  // namespace zentrel
