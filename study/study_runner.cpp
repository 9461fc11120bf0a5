#include "study/study_runner.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <new>
#include <thread>

#include "base/errors.h"
#include "study/seeds.h"

namespace zentrel {

namespace {

// Finished batches wait here until every batch before them is handed out. Workers do not run
// ahead by more than a few batches per job, so waiting results cannot fill the memory.
class Handover {
 public:
  // Batches first, first + stride, ... up to last.
  Handover(int64_t first, int64_t last, int64_t stride, int64_t lead)
      : next_to_take_(first), next_to_hand_(first), last_(last), stride_(stride), lead_(lead) {}

  // The next batch to run, or none when all are taken or the study stops.
  std::optional<int64_t> take(const std::atomic<bool>* stop) {
    std::unique_lock lock(mutex_);
    space_.wait(lock, [&] {
      return next_to_take_ > last_ || next_to_take_ < next_to_hand_ + lead_ * stride_ ||
             stopped(stop);
    });
    if (next_to_take_ > last_ || stopped(stop)) return std::nullopt;
    const int64_t k = next_to_take_;
    next_to_take_ += stride_;
    return k;
  }

  void finish(BatchRecord record) {
    std::lock_guard lock(mutex_);
    waiting_.emplace(record.batch, std::move(record));
    ready_.notify_all();
  }

  void worker_done() {
    std::lock_guard lock(mutex_);
    ++workers_done_;
    ready_.notify_all();
  }

  // The next batch in order, waiting at most `wait`; none when not there yet.
  std::optional<BatchRecord> next(std::chrono::milliseconds wait) {
    std::unique_lock lock(mutex_);
    ready_.wait_for(lock, wait, [&] { return waiting_.contains(next_to_hand_); });
    const auto found = waiting_.find(next_to_hand_);
    if (found == waiting_.end()) return std::nullopt;
    BatchRecord record = std::move(found->second);
    waiting_.erase(found);
    next_to_hand_ += stride_;
    space_.notify_all();
    return record;
  }

  bool all_handed() const {
    std::lock_guard lock(mutex_);
    return next_to_hand_ > last_;
  }
  bool workers_finished(int jobs) const {
    std::lock_guard lock(mutex_);
    return workers_done_ == jobs && !waiting_.contains(next_to_hand_);
  }
  void wake_all() {
    std::lock_guard lock(mutex_);
    space_.notify_all();
    ready_.notify_all();
  }

  // No further batch is taken: the observer failed.
  void abandon() {
    abandoned_.store(true);
    wake_all();
  }

 private:
  bool stopped(const std::atomic<bool>* stop) const {
    return abandoned_.load() || (stop != nullptr && stop->load(std::memory_order_relaxed));
  }

  mutable std::mutex mutex_;
  std::condition_variable space_;
  std::condition_variable ready_;
  std::map<int64_t, BatchRecord> waiting_;
  int64_t next_to_take_;
  int64_t next_to_hand_;
  int64_t last_;
  int64_t stride_;
  int64_t lead_;
  int workers_done_ = 0;
  std::atomic<bool> abandoned_{false};
};

void work(const StudyPlan& plan, const RunnerSettings& settings, Handover& handover,
          std::atomic<int64_t>& runs_done) {
  SimulationState simulation;
  simulation.POPULATION.set_budget(settings.agent_budget);
  while (const auto k = handover.take(settings.stop)) {
    BatchRecord record = batch_record(plan, *k);
    record.result = run_plan_batch(simulation, plan, *k, {settings.stop, &runs_done});
    if (record.result.interrupted) break;
    measure_batch(plan, settings.year_curves, settings.keep_sizes, record);
    handover.finish(std::move(record));
  }
  simulation.POPULATION.clear();
  handover.worker_done();
}

}  // namespace

BatchRecord batch_record(const StudyPlan& plan, int64_t k) {
  BatchRecord record;
  record.batch = k;
  record.set = plan.set_of(k);
  record.replicate = plan.replicate_of(k);
  record.seed = batch_seed(plan.seed, static_cast<uint64_t>(k));
  record.texts = &plan.texts_of(k);
  record.scenario_texts = plan.scenario_of_set(record.set);
  return record;
}

void measure_batch(const StudyPlan& plan, bool with_curves, bool keep_sizes, BatchRecord& record) {
  try {
    if (plan.projection)
      record.scenario = scenario_measures(record.result.scenario_tally, record.result.sizes,
                                          record.result.n_ini, record.result.projection);
    record.measures = measure_runs(record.result.sizes, plan.quasi_thresholds);
    if (with_curves)
      record.curves = year_curves(record.result.sizes, record.result.n_ini, plan.quasi_thresholds);
  } catch (const std::bad_alloc&) {
    record.result.error = OutOfMemoryError().what();
    record.result.sizes.clear();
    record.measures = measure_runs({}, plan.quasi_thresholds);
    record.curves = year_curves({}, record.result.n_ini, plan.quasi_thresholds);
  }
  if (!keep_sizes) std::vector<int32_t>().swap(record.result.sizes);
}

bool run_study(const StudyPlan& plan, const RunnerSettings& settings, StudyObserver& observer) {
  const int64_t last = plan.batches();
  const int jobs = std::max(1, settings.jobs);
  const int64_t stride = std::max<int64_t>(1, settings.stride);
  Handover handover(settings.first_batch, last, stride, 4 * static_cast<int64_t>(jobs));
  std::atomic<int64_t> runs_done{0};
  std::vector<std::jthread> workers;
  for (int j = 0; j < jobs; ++j)
    workers.emplace_back([&] { work(plan, settings, handover, runs_done); });

  // Progress counts this run's own batches (a shard's): the first of them is batch first_of_run.
  const int64_t first_of_run = (settings.first_batch - 1) % stride + 1;
  const auto batches_from_first = [&](int64_t k) {
    return k < first_of_run ? 0 : (k - first_of_run) / stride + 1;
  };
  StudyProgress progress{batches_from_first(settings.first_batch - 1), batches_from_first(last), 0};
  auto last_report = std::chrono::steady_clock::now();
  try {
    while (!handover.all_handed()) {
      if (auto record = handover.next(std::chrono::milliseconds(50))) {
        observer.batch_finished(*record);
        ++progress.batches_done;
      } else if (handover.workers_finished(jobs)) {
        break;  // stopped: the next batch in order will not come
      }
      const auto now = std::chrono::steady_clock::now();
      if (settings.stop != nullptr && settings.stop->load()) handover.wake_all();
      if (now - last_report >= std::chrono::milliseconds(200)) {
        progress.runs_done = runs_done.load();
        observer.progress(progress);
        last_report = now;
      }
    }
  } catch (...) {
    // The workers finish the batches they hold and take no more; then the error goes on.
    handover.abandon();
    workers.clear();
    throw;
  }
  workers.clear();  // joins
  return handover.all_handed();
}

}  // namespace zentrel
