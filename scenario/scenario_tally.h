#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zentrel {

// Room for the counts of every force's measures (scenario/force.h; a test checks they fit).
inline constexpr std::size_t kMostForceCounts = 8;

// A value each run has at its horizon, such as its gene diversity, over the runs that have one:
// enough for the mean and its Student t interval.
struct RunValueSums {
  int64_t runs = 0;
  double sum = 0.0;
  double sum_squares = 0.0;

  void add(double value) {
    ++runs;
    sum += value;
    sum_squares += value * value;
  }
  RunValueSums& operator+=(const RunValueSums& other) {
    runs += other.runs;
    sum += other.sum;
    sum_squares += other.sum_squares;
    return *this;
  }
  bool operator==(const RunValueSums&) const = default;
};

// The values genetics gives each run alive at its horizon, in this order.
enum class RunValue : int { kGeneDiversity, kGeneDiversityRetained, kInbreeding, kAlleles };
inline constexpr std::size_t kRunValueCount = 4;

// Genetics' values of one year over the runs alive at its end: gene diversity and alleles per
// locus (with loci) and the mean F of the living.
struct GeneticYearSums {
  RunValueSums gene_diversity;
  RunValueSums inbreeding;
  RunValueSums alleles;

  GeneticYearSums& operator+=(const GeneticYearSums& other) {
    gene_diversity += other.gene_diversity;
    inbreeding += other.inbreeding;
    alleles += other.alleles;
    return *this;
  }
  bool operator==(const GeneticYearSums&) const = default;
};

// What a batch's forces count over its completed years: the years run with them, and for each
// force measure, in the order of force_measures(), the count it is made from.
struct ScenarioTally {
  int64_t years = 0;
  std::array<int64_t, kMostForceCounts> counts{};
  std::array<RunValueSums, kRunValueCount> run_values{};
  // With genetics, years 0 (the founders) to the horizon; empty without. Initialised so that an
  // aggregate of the fields before it leaves it out without a warning.
  std::vector<GeneticYearSums> genetic_years = {};

  RunValueSums& run_value(RunValue value) { return run_values[static_cast<std::size_t>(value)]; }
  const RunValueSums& run_value(RunValue value) const {
    return run_values[static_cast<std::size_t>(value)];
  }

  ScenarioTally& operator+=(const ScenarioTally& other) {
    years += other.years;
    for (std::size_t k = 0; k < counts.size(); ++k) counts[k] += other.counts[k];
    for (std::size_t k = 0; k < run_values.size(); ++k) run_values[k] += other.run_values[k];
    if (genetic_years.size() < other.genetic_years.size())
      genetic_years.resize(other.genetic_years.size());
    for (std::size_t y = 0; y < other.genetic_years.size(); ++y)
      genetic_years[y] += other.genetic_years[y];
    return *this;
  }
  bool operator==(const ScenarioTally&) const = default;
};

}  // namespace zentrel
