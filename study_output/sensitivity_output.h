#pragma once

// The ranking of a Latin hypercube study, for people (a table on standard output) and for
// programs (CSV).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "study/sensitivity.h"

namespace zentrel {

// The ranking's CSV columns, in their order, each with its unit and meaning.
struct RankingColumn {
  std::string_view name;
  std::string_view unit;
  std::string_view meaning;
};
inline constexpr RankingColumn kRankingColumns[] = {
    {"parameter", "text", "the varied parameter, by its column"},
    {"measure", "text", "the measure ranked: p_extinct, min_abundance_mean or final_mean"},
    {"prcc", "correlation", "partial rank correlation of the parameter with the measure"},
    {"p_value", "probability", "two-sided p-value of the correlation (t distribution)"},
    {"rank", "index", "1 for the largest absolute correlation within the measure"},
    {"tied_share", "probability", "share of the sets at the measure's most common value"},
};

// One line per row under a header, grouped by measure; "-" where a value is missing. `ties`
// (one per measure, as SensitivityTally::ties gives them) fill the column tied_share.
std::string ranked_table_text(const std::vector<SensitivityRow>& rows, int64_t sets,
                              const std::vector<MeasureTies>& ties);

// Columns parameter, measure, prcc, p_value, rank, tied_share (the share of the sets at the
// measure's most common value, on each row of the measure); empty fields where a value is
// missing.
std::string sensitivity_csv(const std::vector<SensitivityRow>& rows,
                            const std::vector<MeasureTies>& ties);

// The ranking of a study of `sets` sets: as CSV to `file` when given, as the table on standard
// output (after a blank line when the study's table is there before it), and on standard error
// a warning for each measure whose ranking rests on ties. Throws std::runtime_error when a file
// cannot be written.
void write_ranking(const std::optional<std::string>& file, const std::vector<SensitivityRow>& rows,
                   const std::vector<MeasureTies>& ties, int64_t sets, bool after_the_table);

// "47 of 60 sets (78%) share p_extinct 1; the ranking of p_extinct rests on tied ranks", without
// a full stop; none when at most half the sets share a value or the measure is not ranked.
std::optional<std::string> tie_note(const MeasureTies& ties);

// The note as a warning: "PROGRAM: warning: 47 of 60 sets ...", without a line end.
std::optional<std::string> tie_warning(std::string_view program, const MeasureTies& ties);

}  // namespace zentrel
