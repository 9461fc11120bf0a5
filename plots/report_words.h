#pragma once

// The words of the reports' tables and results: a table column's name as a heading, counts with
// their noun, and the extinction risk with its interval in a sentence. Qt-free.

#include <cstdint>
#include <string>
#include <vector>

#include "study/horizon_words.h"
#include "study/measure_columns.h"

namespace zentrel {

// The heading of a study table's column (study_output/table_rows.h), e.g. quasi_10 ->
// "P(quasi-extinction, below 10)", in the words of `measures` at `horizon` ("mean size after year
// 30"; the criterion's own window of 100 years stays); a name it does not know is its own heading.
std::string column_heading(const std::string& column,
                           const MeasureTable& measures = measure_table(),
                           const Horizon& horizon = {});

// "1 run", "2 runs": `count` and the noun, plural unless the count is 1; the plural is the noun
// with an s unless given.
std::string counted(int64_t count, const std::string& noun, const std::string& plural = "");

// A value for a chart's legend: a number typed or drawn with more than six significant digits
// rounded to four (0.8234567890123456 -> "0.8235"); any other text as it is.
std::string legend_value(const std::string& text);

// A percentage with one decimal: 0.1234 -> "12.3%".
std::string percent(double share);

// "SUBJECT: E of R runs died out within 100 years: a risk of P% (Wilson 95% interval L% to H%)",
// within `horizon`'s words. With no run: "SUBJECT: no run completed."
std::string risk_sentence(const std::string& subject, int64_t extinct, int64_t runs,
                          const Horizon& horizon = {});

// A sentence on each of genetics' measures among `columns` (a table's), in their order: what it
// is and where it starts; empty when none is there.
std::string genetic_measure_words(const std::vector<std::string>& columns);

}  // namespace zentrel
