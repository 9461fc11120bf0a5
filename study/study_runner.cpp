#include "study/study_runner.h"

#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <map>
#include <mutex>
#include <new>
#include <thread>

#include "base/errors.h"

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

  // A worker failed (most likely out of memory): no further batch is taken, and once the workers
  // are done the study ends with the first such error.
  void fail(std::exception_ptr error) {
    {
      std::lock_guard lock(mutex_);
      if (!failure_) failure_ = std::move(error);
    }
    abandon();
  }
  std::exception_ptr failure() const {
    std::lock_guard lock(mutex_);
    return failure_;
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
  std::exception_ptr failure_;
};

void work(const StudyPlan& plan, const RunnerSettings& settings, Handover& handover,
          std::atomic<int64_t>& runs_done) {
  const MemoryRoom& room = settings.memory != nullptr ? *settings.memory : system_memory_room();
  try {
    SimulationState simulation;
    simulation.POPULATION.set_budget(settings.agent_budget);
    while (const auto k = handover.take(settings.stop)) {
      BatchRecord record = batch_record(plan, *k);
      record.result = run_plan_batch(simulation, plan, *k, {settings.stop, &runs_done, &room});
      if (record.result.interrupted) break;
      measure_batch(plan, settings.year_curves, settings.keep_sizes, record, room);
      handover.finish(std::move(record));
    }
  } catch (...) {
    // Leaving the thread would end the process without a word; the study ends with it instead.
    handover.fail(std::current_exception());
  }
  handover.worker_done();
}

// The error a worker ended with, as the study reports it: a failed allocation is out of memory.
[[noreturn]] void throw_failure(std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::bad_alloc&) {
  }
  // Out of the handler: the workers' memory is freed by now.
  throw OutOfMemoryError();
}

// Starts `jobs` workers running `work`. A thread the system cannot start (no memory for its
// stack, or no more threads allowed) ends the study as out of memory, once those started are done.
void start_workers(std::vector<std::jthread>& workers, int jobs, Handover& handover,
                   const std::function<void()>& work) {
  workers.reserve(static_cast<std::size_t>(jobs));
  bool started = true;
  for (int j = 0; j < jobs && started; ++j) {
    try {
      workers.emplace_back(work);
    } catch (...) {  // std::system_error, or std::bad_alloc for the thread's own state
      started = false;
    }
  }
  if (started) return;
  handover.abandon();
  workers.clear();  // joins
  throw OutOfMemoryError();
}

}  // namespace

BatchRecord batch_record(const StudyPlan& plan, int64_t k) {
  BatchRecord record;
  record.batch = k;
  record.set = plan.set_of(k);
  record.replicate = plan.replicate_of(k);
  record.seed = plan.seed_of(k);
  record.texts = &plan.texts_of(k);
  record.scenario_texts = plan.scenario_of_set(record.set);
  return record;
}

bool run_study(const StudyPlan& plan, const RunnerSettings& settings, StudyObserver& observer) {
  const int64_t last = plan.batches();
  const int jobs = std::max(1, settings.jobs);
  const int64_t stride = std::max<int64_t>(1, settings.stride);
  Handover handover(settings.first_batch, last, stride, 4 * static_cast<int64_t>(jobs));
  std::atomic<int64_t> runs_done{0};
  std::vector<std::jthread> workers;
  start_workers(workers, jobs, handover, [&] { work(plan, settings, handover, runs_done); });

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
  if (const std::exception_ptr failure = handover.failure()) throw_failure(failure);
  return handover.all_handed();
}

}  // namespace zentrel
