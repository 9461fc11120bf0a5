#pragma once

// Runs the batches of a study on several threads and hands each finished batch to an observer
// on the calling thread, strictly in study order, so that every output is the same for any
// number of jobs. The runs inside one batch share one random stream and stay on one thread.

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

#include "study/measures.h"
#include "study/scenario_measures.h"
#include "study/set_batch.h"
#include "study/study_plan.h"
#include "system/memory_room.h"

namespace zentrel {

struct BatchRecord {
  int64_t batch = 0;  // from 1, in study order
  int64_t set = 0;
  int32_t replicate = 0;
  uint32_t seed = 0;
  const ParameterTexts* texts = nullptr;
  const ScenarioTexts* scenario_texts = nullptr;  // null when no set of the study has a scenario
  SetBatchResult result;  // sizes kept only when the runner is asked to keep them
  SetMeasures measures;
  ScenarioMeasures scenario;      // when the plan has a scenario or asks for the projection
  std::vector<YearCurve> curves;  // empty unless the runner was asked for them
};

struct StudyProgress {
  int64_t batches_done = 0;  // handed out, including those skipped by a resume
  int64_t batches = 0;       // of this run: a shard counts only its own
  int64_t runs_done = 0;     // by this process
};

class StudyObserver {
 public:
  virtual ~StudyObserver() = default;
  virtual void batch_finished(const BatchRecord& record) = 0;
  // Now and then while the study runs (about five times a second).
  virtual void progress(const StudyProgress& progress) { (void)progress; }
};

struct RunnerSettings {
  int jobs = 1;
  int64_t agent_budget = 0;  // per batch
  int64_t first_batch = 1;   // earlier batches are done already
  int64_t stride = 1;        // runs first_batch, first_batch + stride, ... (a shard's batches)
  bool keep_sizes = false;   // hand out every end-of-year size (for pooling)
  bool year_curves = true;   // compute the curves by year (else they are left empty)
  const std::atomic<bool>* stop = nullptr;
  const MemoryRoom* memory = nullptr;  // what the kept sizes count against; null: the system's
};

// Fills in what a study measures of a batch whose fields up to `result` are set: the measures, the
// scenario's measures when the plan has the projection, the curves `with_curves`; then drops
// the sizes unless asked to keep them. A batch too large to measure in `room` ends with "Out of
// memory", the measures and curves of no runs (study/measure_batch.cpp).
void measure_batch(const StudyPlan& plan, bool with_curves, bool keep_sizes, BatchRecord& record,
                   const MemoryRoom& room = system_memory_room());

// The fields fixed before batch k runs: its set, replicate, seed and texts.
BatchRecord batch_record(const StudyPlan& plan, int64_t k);

// Returns false when `stop` ended the study before its last batch; the observer has then seen
// every batch before the first unfinished one. An exception from the observer ends the study
// (once the batches under way are done) and goes on to the caller; so does one that ends a worker,
// a failed allocation as OutOfMemoryError, as does a worker thread that cannot start.
bool run_study(const StudyPlan& plan, const RunnerSettings& settings, StudyObserver& observer);

}  // namespace zentrel
