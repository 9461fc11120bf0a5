// The batch lines of a shard file, read in the exact shape shard_batch_line writes: the keys in
// its order (nlohmann's, sorted), no blanks. A merge reads millions of sizes; a tree per line
// would cost it more than the study's runs.

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

#include "base/study_input_error.h"
#include "model/year_array.h"
#include "scenario/force.h"
#include "study_output/line_cursor.h"
#include "study_output/shard_file.h"
#include "study_output/shard_json.h"

namespace zentrel {

namespace {

constexpr double kNotFinite = std::numeric_limits<double>::quiet_NaN();

// A figure's text, which the writer gives for finite values only, or null.
std::optional<double> optional_double(LineCursor& line) {
  const std::optional<std::string> text = line.text_or_null();
  if (!text) return std::nullopt;
  const double value = read_double_text(*text);
  if (!std::isfinite(value)) throw std::invalid_argument("not a finite number");
  return value;
}

// A run value's runs, sum and sum of squares: runs,"sum","sum_squares".
void read_run_value(LineCursor& line, RunValueSums& sums) {
  sums.runs = line.whole<int64_t>();
  line.expect(",");
  sums.sum = optional_double(line).value_or(kNotFinite);
  line.expect(",");
  sums.sum_squares = optional_double(line).value_or(kNotFinite);
  if (sums.runs < 0 || std::isnan(sums.sum)) throw std::invalid_argument("not a run value");
}

// Genetics' years: their count (year 0 to a horizon), then each year's three run values.
void read_genetic_years(LineCursor& line, std::vector<GeneticYearSums>& years) {
  const auto count = line.whole<int64_t>();
  if (count < 2 || count > int64_t{kMostYears} + 1)
    throw std::invalid_argument("a count of years out of range");
  years.resize(static_cast<std::size_t>(count));
  for (GeneticYearSums& year : years)
    for (RunValueSums* sums : {&year.gene_diversity, &year.inbreeding, &year.alleles}) {
      line.expect(",");
      read_run_value(line, *sums);
    }
}

// {"growth":{"generation_time":..,"lambda":..,"r":..,"r0":..},"n_equilibrium":..} or null. A
// figure that was not finite is null: lambda and R0 always have a value, and ln lambda and the
// generation time have one whenever lambda > 0 (projection/leslie.h), so null there is one that
// was not finite.
std::optional<ProjectionFigures> read_projection(LineCursor& line) {
  if (line.take("null")) return std::nullopt;
  ProjectionFigures figures;
  line.expect("{\"growth\":");
  if (!line.take("null")) {
    DeterministicGrowth growth;
    line.expect("{\"generation_time\":");
    const std::optional<double> generation_time = optional_double(line);
    line.expect(",\"lambda\":");
    growth.lambda = optional_double(line).value_or(kNotFinite);
    line.expect(",\"r\":");
    const std::optional<double> r = optional_double(line);
    line.expect(",\"r0\":");
    growth.r0 = optional_double(line).value_or(kNotFinite);
    line.expect("}");
    const bool has_logarithm = growth.lambda > 0.0;
    if (has_logarithm || r) growth.r = r.value_or(kNotFinite);
    if (has_logarithm || generation_time)
      growth.generation_time = generation_time.value_or(kNotFinite);
    figures.growth = growth;
  }
  line.expect(",\"n_equilibrium\":");
  figures.n_equilibrium = optional_double(line);
  line.expect("}");
  return figures;
}

void read_sizes(LineCursor& line, std::vector<int32_t>& sizes, int32_t years) {
  line.expect("[");
  if (!line.take("]")) {
    do {
      sizes.push_back(line.count());  // never negative
    } while (line.take(","));
    line.expect("]");
  }
  if (sizes.size() % static_cast<std::size_t>(years) != 0)
    throw std::invalid_argument("sizes not a whole number of runs");
}

}  // namespace

ShardBatch read_shard_batch(const std::string& text, const std::string& where) {
  try {
    LineCursor line(text);
    ShardBatch batch;
    SetBatchResult& result = batch.result;
    line.expect("{\"batch\":");
    batch.batch = line.whole<int64_t>();
    line.expect(",\"draws\":");
    result.draws = line.whole<uint64_t>();
    line.expect(",\"error\":");
    result.error = line.text_or_null();
    line.expect(",\"n_ini\":");
    result.n_ini = line.whole<int32_t>();
    line.expect(",\"n_sim\":");
    result.n_sim = line.whole<int32_t>();
    line.expect(",\"projection\":");
    result.projection = read_projection(line);
    line.expect(",\"replicate\":");
    batch.replicate = line.whole<int32_t>();
    line.expect(",\"scenario_tally\":[");
    result.scenario_tally.years = line.whole<int64_t>();
    for (std::size_t k = 0; k < force_measures().size(); ++k) {
      line.expect(",");
      result.scenario_tally.counts[k] = line.whole<int64_t>();
    }
    if (line.take(",")) {
      for (std::size_t k = 0; k < kRunValueCount; ++k) {
        if (k > 0) line.expect(",");
        read_run_value(line, result.scenario_tally.run_values[k]);
      }
      if (line.take(",")) read_genetic_years(line, result.scenario_tally.genetic_years);
    }
    line.expect("],\"seed\":");
    batch.seed = line.whole<uint32_t>();
    line.expect(",\"set\":");
    batch.set = line.whole<int64_t>();
    line.expect(",\"set_years\":");
    result.years = line.whole<int32_t>();
    if (result.years < 1 || result.years > kMostYears)
      throw std::invalid_argument("a horizon out of range");
    line.expect(",\"sexes\":[");
    result.final_females = line.whole<int64_t>();
    line.expect(",");
    result.final_males = line.whole<int64_t>();
    line.expect("],\"sizes\":");
    // Each size takes two characters at least: a count from the line cannot be too large.
    result.sizes.reserve(std::min(static_cast<std::size_t>(std::max(result.n_sim, 0)) *
                                      static_cast<std::size_t>(result.years),
                                  text.size() / 2));
    read_sizes(line, result.sizes, result.years);
    line.expect("}");
    line.expect_end();
    return batch;
  } catch (const std::bad_alloc&) {
    throw;  // out of memory, not a fault of the file
  } catch (const std::exception&) {
    throw StudyInputError(where + ": not a batch of a shard file (cut short or changed?)");
  }
}

}  // namespace zentrel
