#include <new>

#include "base/errors.h"
#include "study/study_runner.h"

namespace zentrel {

namespace {

// What measuring takes beside the sizes, per run: the sorted copies of the minimums, the final
// sizes and the extinction years, and the curves' running minimums and yearly sizes.
constexpr int64_t kMeasureBytesPerRun = 32;

// The record of a batch whose measures did not fit: its error, no sizes, the measures and curves
// of no runs. Runs outside any handler of std::bad_alloc, with the sizes' memory freed first; a
// further failure goes on to the caller.
void measure_nothing(const StudyPlan& plan, bool with_curves, BatchRecord& record) {
  std::vector<int32_t>().swap(record.result.sizes);
  record.curves.clear();
  record.result.error = kOutOfMemory;  // fits the string's own buffer: no allocation
  record.measures = measure_runs({}, plan.quasi_thresholds, record.result.years);
  record.scenario.criterion.reset();
  if (with_curves)
    record.curves =
        year_curves({}, record.result.n_ini, plan.quasi_thresholds, record.result.years);
}

}  // namespace

void measure_batch(const StudyPlan& plan, bool with_curves, bool keep_sizes, BatchRecord& record,
                   const MemoryRoom& room) {
  const int years = record.result.years;
  const auto runs =
      static_cast<int64_t>(record.result.sizes.size() / static_cast<std::size_t>(years));
  bool out_of_memory = !room.fits(runs * kMeasureBytesPerRun);
  if (!out_of_memory) {
    try {
      if (plan.projection)
        record.scenario = scenario_measures(record.result.scenario_tally, record.result.sizes,
                                            record.result.n_ini, record.result.projection, years);
      record.measures = measure_runs(record.result.sizes, plan.quasi_thresholds, years);
      record.measures.final_females = record.result.final_females;
      record.measures.final_males = record.result.final_males;
      if (plan.criterion.wanted())
        record.scenario.criterion =
            criterion_of_runs(plan.criterion, record.result.sizes, record.result.projection, years);
      if (with_curves) {
        record.curves =
            year_curves(record.result.sizes, record.result.n_ini, plan.quasi_thresholds, years);
        add_genetic_curves(record.curves, record.result.scenario_tally.genetic_years);
      }
    } catch (const std::bad_alloc&) {
      out_of_memory = true;  // nothing else here: this handler must not allocate
    }
  }
  if (out_of_memory) measure_nothing(plan, with_curves, record);
  if (!keep_sizes) std::vector<int32_t>().swap(record.result.sizes);
}

}  // namespace zentrel
