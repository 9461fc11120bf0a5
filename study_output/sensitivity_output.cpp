/*
 * Turns ranking rows and the ties of each measure into an aligned table, a CSV and warnings.
 * write_ranking directs them: the CSV goes first, to its file or to standard output, then the
 * table unless the CSV took its place, and last the warnings on standard error. Table and CSV both
 * find a row's tied share by its measure's name; a missing value is "-" in the one and an empty
 * field in the other.
 */
#include "study_output/sensitivity_output.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "study_output/output_file.h"
#include "study_output/study_paths.h"
#include "text/count_text.h"
#include "text/json_text.h"

namespace zentrel {

namespace {

// `format` must take exactly one double; the buffer holds up to 63 characters of the result.
std::string fixed_text(const std::optional<double>& value, const char* format) {
  if (!value) return "-";
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, *value);
  return buffer;
}

std::string csv_number(const std::optional<double>& value) {
  return value ? json_number(*value) : "";
}

// The share of the row's measure, when its ties are known.
std::optional<double> tied_share(const SensitivityRow& row, const std::vector<MeasureTies>& ties) {
  const auto found = std::find_if(ties.begin(), ties.end(),
                                  [&](const MeasureTies& t) { return t.measure == row.measure; });
  // A measure over no sets has no share, so it is shown as missing, like one whose ties were not
  // given.
  if (found == ties.end() || found->sets == 0) return std::nullopt;
  return found->share();
}

void warn_of_ties(const std::vector<MeasureTies>& ties) {
  for (const MeasureTies& measure : ties)
    if (const auto warning = tie_warning("zentrel-study", measure))
      std::fprintf(stderr, "%s\n", warning->c_str());
}

}  // namespace

std::string ranked_table_text(const std::vector<SensitivityRow>& rows, int64_t sets,
                              const std::vector<MeasureTies>& ties) {
  std::string text = "Partial rank correlations over " + counted(sets, "set", "sets") + "\n";
  char line[200];
  // The same widths as the rows' format below: change both together, or the header no longer
  // stands over its columns.
  std::snprintf(line, sizeof line, "%-24s %4s  %-10s %8s  %10s  %10s\n", "measure", "rank",
                "parameter", "prcc", "p_value", "tied_share");
  text += line;
  for (const SensitivityRow& row : rows) {
    // The strings made here live until the whole call ends, so their c_str() pointers hold while
    // snprintf reads them.
    std::snprintf(line, sizeof line, "%-24s %4s  %-10s %8s  %10s  %10s\n", row.measure.c_str(),
                  row.rank ? std::to_string(*row.rank).c_str() : "-", row.parameter.c_str(),
                  fixed_text(row.prcc, "%.4f").c_str(), fixed_text(row.p_value, "%.3g").c_str(),
                  fixed_text(tied_share(row, ties), "%.3f").c_str());
    text += line;
  }
  return text;
}

std::string sensitivity_csv(const std::vector<SensitivityRow>& rows,
                            const std::vector<MeasureTies>& ties) {
  std::string text;
  // The header follows kRankingColumns, but the rows below list their fields by hand in that
  // order: a column added or moved there needs the same change here.
  for (const RankingColumn& column : kRankingColumns)
    text += std::string(text.empty() ? "" : ",") + std::string(column.name);
  text += "\n";
  for (const SensitivityRow& row : rows)
    text += row.parameter + "," + row.measure + "," + csv_number(row.prcc) + "," +
            csv_number(row.p_value) + "," + (row.rank ? std::to_string(*row.rank) : "") + "," +
            csv_number(tied_share(row, ties)) + "\n";
  return text;
}

std::optional<std::string> tie_note(const MeasureTies& ties) {
  if (!ties.ranked || !ties.rests_on_ties()) return std::nullopt;
  // Rounded, but never to 100% while some set differs.
  auto percent = std::lround(100.0 * ties.share());
  // 47 of 60 is 78.3 and gives 78; 599 of 600 is 99.8, which rounds to 100 and is held at 99. The
  // L matches lround's long, as std::min needs both arguments of one type.
  if (ties.tied < ties.sets) percent = std::min(percent, 99L);
  return std::to_string(ties.tied) + " of " + counted(ties.sets, "set", "sets") + " (" +
         std::to_string(percent) + "%) share " + ties.measure + " " + json_number(ties.value) +
         "; the ranking of " + ties.measure + " rests on tied ranks";
}

std::optional<std::string> tie_warning(std::string_view program, const MeasureTies& ties) {
  const std::optional<std::string> note = tie_note(ties);
  if (!note) return std::nullopt;
  return std::string(program) + ": warning: " + *note;
}

void write_ranking(const std::optional<std::string>& file, const std::vector<SensitivityRow>& rows,
                   const std::vector<MeasureTies>& ties, int64_t sets, bool after_the_table) {
  // "-": the CSV takes the table's place on standard output.
  if (file) {
    OutputFile csv;
    if (is_standard_output(*file))
      csv.use_standard_output();
    else
      csv.create(*file);
    csv.write(sensitivity_csv(rows, ties));
    // Closed here rather than left to the destructor, which drops an error from the system where
    // close() throws it.
    csv.close();
  }
  // With the CSV already on standard output the table is skipped, but the warnings are still
  // given, on standard error, where they can't mix with the rows.
  if (is_standard_output(file)) return warn_of_ties(ties);
  OutputFile out;
  out.use_standard_output();
  // Blank line and table go out in one write.
  out.write((after_the_table ? "\n" : "") + ranked_table_text(rows, sets, ties));
  warn_of_ties(ties);
}

}  // namespace zentrel
