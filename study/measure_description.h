#pragma once

// What a measure of a study's rows or of zentrel-batch's summary is: its place in the measure
// table (study/measure_table.h) and the words, unit and interval that describe it.

#include <string_view>

namespace zentrel {

enum class Measure : int {
  kRuns,
  kExtinctRuns,
  kExtinction,
  kMedianTimeToExtinction,
  kYearsToExtinctionMean,
  kYearsToExtinctionMedian,
  kQuasiExtinction,
  kMinimumAbundance,
  kFinalMean,
  kFinalSd,
  kFinalQ05,
  kFinalQ25,
  kFinalQ50,
  kFinalQ75,
  kFinalQ95,
  // Where the forces' own measures go (scenario/force.h): one entry of this table, which
  // MeasureTable replaces by an entry for each force measure.
  kForceMeasures,
  kRStochastic,
  kRStochasticSd,
  kDetLambda,
  kDetR,
  kDetR0,
  kDetGenerationTime,
  kDetNEquilibrium,
  kRStochasticLate,
  // Each sex after the last year: after the older measures, so that those keep their places; only
  // the criterion's, which a table has when asked, come later.
  kFinalFemales,
  kFinalMales,
  // Genetics at the horizon, means over the runs alive then: after the older measures too.
  kGeneDiversity,
  kGeneDiversityRetained,
  kInbreedingMean,
  kAllelesMean,
  // The criterion on extinction risk, when asked for (study/risk_criterion.h).
  kGenerationLength,
  kExtinction3g,
  kExtinction5g,
  kExtinction100y,
  kCriterionE,
  kCriterionERange,
  // The year curves.
  kYearMean,
  kYearQ05,
  kYearQ25,
  kYearQ50,
  kYearQ75,
  kYearQ95,
  kExtinctBy,
  kQuasiExtinctBy,
  // Genetics' year curves, means over the runs alive at the end of the year.
  kYearGeneDiversity,
  kYearInbreeding,
  kYearAlleles,
};

// The 95% interval whose ends follow a measure's column as <stem>_low and <stem>_high.
enum class MeasureInterval { kNone, kWilson, kNormal, kStudent };

// In a column of a measure per quasi-extinction threshold, this stands for the threshold.
inline constexpr char kThresholdMark = '#';

struct MeasureDescription {
  Measure measure;
  std::string_view column;        // its column and JSON key; "quasi_#": one per threshold
  std::string_view unit;          // in the plain words of the units object
  std::string_view heading = {};  // the report's words; empty: the column is its own heading
  MeasureInterval interval = MeasureInterval::kNone;
  std::string_view interval_stem = {};     // of the interval's columns, when not the column
  std::string_view interval_heading = {};  // the stem's words, when not the heading
  std::string_view axis_title = {};        // a chart axis that shows it
  std::string_view summary_label = {};     // zentrel-batch's text summary; empty: the column
  bool ranked = false;                     // the ranking of a Latin hypercube study uses it
  int force_slot = -1;            // a force measure's place in force_measures(); -1 for the others
  std::string_view meaning = {};  // the manual's line, when not the heading
};

}  // namespace zentrel
