#pragma once

// What each chart shows, in plain numbers and texts, so that the command-line tools can ask for
// pictures without knowing how they are drawn. Year-by-year values run from year 0 (the initial
// size, before any year is lived) to 100: entry y is year y.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "batch/scenario_line.h"
#include "study/horizon_words.h"
#include "study/mvp_defaults.h"

namespace zentrel {

// Under every chart: the seed and the command that made it, and on a line of its own the
// scenario when one acts (batch/scenario_line.h).
struct ChartCaption {
  std::string seed;     // "12345"
  std::string command;  // as typed, quoted for a shell
  // Empty: no scenario line, the caption as it was. Initialised so that {seed, command} leaves
  // it out without a warning.
  std::string scenario = {};
};

// One set's cumulative probability of extinction by year, with its Wilson 95% band.
struct RiskLine {
  std::string label;  // in the legend
  std::vector<double> risk, low, high;
};

struct RiskChartInput {
  std::vector<RiskLine> lines;  // in the legend's order, each over the ones before
  ChartCaption caption;
  // The years (1 to 100) marked along the plot's bottom edge, each kind in its own band with a
  // legend entry when it has years.
  std::vector<MarkedYears> marks = {};
};

// One set's mean gene diversity by year over its runs alive that year, from year 0 (the
// founders') to the last year any run is alive.
struct DiversityLine {
  std::string label;  // in the legend
  std::vector<double> diversity;
};

struct DiversityChartInput {
  std::vector<DiversityLine> lines;  // in the legend's order
  ChartCaption caption;
};

// The end-of-year sizes of one set's runs, year by year.
struct FanChartInput {
  std::string subject;  // which set, in the title
  std::vector<double> q05, q25, q50, q75, q95, mean;
  ChartCaption caption;
};

// The probability of extinction after the runs' last year at one value of the swept parameter.
struct SweepPoint {
  double x = 0;
  double risk = 0, low = 0, high = 0;
};

struct SweepLine {
  std::string label;  // the value of the second swept parameter, or empty
  std::vector<SweepPoint> points;
};

// A set's difference in extinction risk from the baseline's, with its 95% interval.
struct DifferencePoint {
  double set = 0;  // its number, on the horizontal axis
  double difference = 0, low = 0, high = 0;
};

struct DifferenceChartInput {
  int64_t baseline = 0;  // the set the others are compared with
  std::vector<DifferencePoint> points;
  ChartCaption caption;
  Horizon horizon = {};  // the runs', for the title
};

// One set's probability of extinction by the horizon, with its Wilson 95% interval.
struct SetRiskPoint {
  double x = 0;  // the set's number, or its value of the one input that varies
  double risk = 0, low = 0, high = 0;
};

// Every set's risk in one chart: a point with an error bar per set.
struct SetRiskChartInput {
  std::string x_title;  // "set", or the varied input's name with its unit
  bool by_set = true;   // x is the set's number: a tick at whole numbers only
  std::vector<SetRiskPoint> points;
  ChartCaption caption;
  Horizon horizon = {};  // the runs', for the title
};

struct SweepChartInput {
  std::string parameter;  // the swept parameter's name, for the title
  std::string x_title;    // with its unit
  std::vector<SweepLine> lines;
  ChartCaption caption;
  Horizon horizon = {};  // the runs', for the title and the risk's axis
};

// A partial rank correlation coefficient of one parameter with one measure.
struct PrccEntry {
  std::string parameter;
  std::string measure;
  double prcc = 0;  // -1 to 1
};

struct TornadoChartInput {
  std::vector<PrccEntry> entries;
  ChartCaption caption;
};

// The estimated risk at one initial population size, with its interval.
struct MvpPoint {
  double n_ini = 0;
  double estimate = 0, low = 0, high = 0;
};

struct MvpChartInput {
  std::vector<MvpPoint> points;
  double risk_line = kMvpDefaultRisk;  // the accepted risk
  std::optional<double> answer;        // the smallest N_INI found to keep the risk below it
  ChartCaption caption;
  Horizon horizon = {};       // the runs', for the risk's axis
  std::string level = "95%";  // the intervals' confidence, for the legend
  bool risk_goal = true;      // the accepted risk is drawn only where it is a goal
  // With a goal on gene diversity: each candidate's mean share kept, and the share to keep.
  std::vector<MvpPoint> kept = {};
  std::optional<double> gene_goal = std::nullopt;
};

}  // namespace zentrel
