#include "study/study_runner.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/errors.h"
#include "study/seeds.h"
#include "study_output/table_rows.h"
#include "tests/support/sanitizer.h"

namespace zentrel {
namespace {

// Six sets of the initial texts with a few sizes and survival rates, two replicates each.
StudyPlan small_plan() {
  // The sizes form the outer loop, so set 1 is 5 with 0.9, set 2 is 5 with 0.95 and set 6 is 60
  // with 0.95. Two replicates make batches 1 to 12, and the tests below rely on that count.
  StudyPlan plan;
  for (const char* n_ini : {"5", "20", "60"})
    for (const char* smax : {"0.9", "0.95"}) {
      ParameterTexts texts = initial_parameter_texts();
      texts[Parameter::N_INI] = n_ini;
      texts[Parameter::SURV_PROB] = smax;
      texts[Parameter::N_SIM] = "30";
      plan.sets.push_back(texts);
    }
  plan.replicates = 2;
  plan.seed = 2024;
  plan.quasi_thresholds = {10, 20};
  return plan;
}

class Collector : public StudyObserver {
 public:
  explicit Collector(const StudyPlan& plan, std::atomic<bool>* stop_after_three = nullptr)
      : plan_(plan), stop_(stop_after_three) {}
  void batch_finished(const BatchRecord& record) override {
    batches.push_back(record.batch);
    std::string batch_lines = csv_line(batch_row(record, plan_));
    for (const TableRow& row : curve_rows(record, plan_)) batch_lines += csv_line(row);
    lines += batch_lines;
    by_batch[record.batch] = batch_lines;
    // The request is made from inside the third call, while the study is still running, so a test
    // can see what is handed out afterwards.
    if (stop_ != nullptr && batches.size() == 3) stop_->store(true);
  }
  std::vector<int64_t> batches;
  std::string lines;
  std::map<int64_t, std::string> by_batch;

 private:
  // A reference, not a copy: the plan must outlive the collector.
  const StudyPlan& plan_;
  std::atomic<bool>* stop_;
};

// Checks on the way that the batches from first_batch to the last arrive complete and in order,
// then returns their lines for the caller to compare.
std::string run_with(const StudyPlan& plan, int jobs, int64_t first_batch = 1) {
  RunnerSettings settings;
  settings.jobs = jobs;
  settings.agent_budget = 10'000'000;
  settings.first_batch = first_batch;
  Collector collector(plan);
  EXPECT_TRUE(run_study(plan, settings, collector));
  std::vector<int64_t> expected;
  for (int64_t k = first_batch; k <= plan.batches(); ++k) expected.push_back(k);
  EXPECT_EQ(collector.batches, expected);
  return collector.lines;
}

TEST(StudyRunner, HandsOutTheSameRowsInStudyOrderForAnyNumberOfJobs) {
  const StudyPlan plan = small_plan();
  const std::string one = run_with(plan, 1);
  EXPECT_EQ(run_with(plan, 2), one);
  EXPECT_EQ(run_with(plan, 5), one);
}

// A shard's batches (every third from the second, from the fifth when resumed): exactly those, in
// order, each with the row and curves it has in the whole study, for any number of jobs.
TEST(StudyRunner, AStrideRunsEveryNthBatchAsTheWholeStudyRunsIt) {
  const StudyPlan plan = small_plan();
  Collector whole(plan);
  RunnerSettings settings;
  settings.agent_budget = 10'000'000;
  // Runs the whole study with the default first batch, stride and jobs, before the loop below
  // changes these in the same settings.
  ASSERT_TRUE(run_study(plan, settings, whole));
  struct Case {
    int64_t first;
    int64_t stride;
    int jobs;
    std::vector<int64_t> batches;
  };
  // From 2 in steps of 3 come 2, 5, 8 and 11; the next, 14, is past the last batch, 12. From 12 in
  // steps of 7 there is just batch 12. A first batch of 13 leaves nothing to run, which still
  // counts as a finished study.
  for (const Case& c : {Case{2, 3, 1, {2, 5, 8, 11}}, Case{2, 3, 3, {2, 5, 8, 11}},
                        Case{5, 3, 2, {5, 8, 11}}, Case{12, 7, 2, {12}}, Case{13, 20, 2, {}}}) {
    SCOPED_TRACE(::testing::Message() << "first " << c.first << ", stride " << c.stride);
    settings.first_batch = c.first;
    settings.stride = c.stride;
    settings.jobs = c.jobs;
    Collector shard(plan);
    ASSERT_TRUE(run_study(plan, settings, shard));
    EXPECT_EQ(shard.batches, c.batches);
    // Looking up a missing batch in the map gives an empty string, so the list of batches is
    // compared first.
    for (const int64_t k : c.batches) EXPECT_EQ(shard.by_batch[k], whole.by_batch[k]) << k;
  }
}

TEST(StudyRunner, BatchesAreSeededFromTheStudySeedAndTheirPlace) {
  const StudyPlan plan = small_plan();
  RunnerSettings settings;
  settings.agent_budget = 10'000'000;
  struct Seeds : StudyObserver {
    void batch_finished(const BatchRecord& r) override {
      seen.push_back({r.seed, r.set, r.replicate});
    }
    std::vector<std::tuple<uint32_t, int64_t, int32_t>> seen;
  } seeds;
  run_study(plan, settings, seeds);
  ASSERT_EQ(seeds.seen.size(), 12u);
  // With two replicates, the batch number is (set - 1) * 2 + replicate: seen[3] is batch 4, set 2
  // and replicate 2, and seen[11] is batch 12, set 6 and replicate 2.
  EXPECT_EQ(seeds.seen[0], std::make_tuple(batch_seed(2024, 1), int64_t{1}, 1));
  EXPECT_EQ(seeds.seen[3], std::make_tuple(batch_seed(2024, 4), int64_t{2}, 2));
  EXPECT_EQ(seeds.seen[11], std::make_tuple(batch_seed(2024, 12), int64_t{6}, 2));
}

TEST(StudyRunner, AResumedStudyGivesTheRemainingRowsUnchanged) {
  const StudyPlan plan = small_plan();
  const std::string whole = run_with(plan, 2);
  const std::string rest = run_with(plan, 2, 5);
  // An empty text would match the end of any other, so the comparison below would prove nothing.
  EXPECT_FALSE(rest.empty());
  EXPECT_EQ(whole.substr(whole.size() - rest.size()), rest);
}

TEST(StudyRunner, AStopHandsOutOnlyAnUnbrokenRunOfBatchesFromTheFirst) {
  const StudyPlan plan = small_plan();
  for (const int jobs : {1, 2}) {
    std::atomic<bool> stop{false};
    RunnerSettings settings;
    settings.jobs = jobs;
    settings.agent_budget = 10'000'000;
    settings.stop = &stop;
    Collector collector(plan, &stop);
    EXPECT_FALSE(run_study(plan, settings, collector));
    // The stop comes in the third call, so at least 3 batches are handed out. Some more may
    // follow, but not all 12, and those handed out must be 1, 2, 3 and so on without a gap, or a
    // study could not be resumed from the next number.
    ASSERT_GE(collector.batches.size(), 3u);
    ASSERT_LT(collector.batches.size(), 12u);
    for (std::size_t i = 0; i < collector.batches.size(); ++i)
      EXPECT_EQ(collector.batches[i], static_cast<int64_t>(i) + 1);
  }
}

TEST(StudyRunner, AnObserversErrorEndsTheStudyAndReachesTheCaller) {
  const StudyPlan plan = small_plan();
  struct Failing : StudyObserver {
    void batch_finished(const BatchRecord& record) override {
      if (record.batch == 3) throw std::runtime_error("disk full");
    }
  } failing;
  RunnerSettings settings;
  settings.jobs = 2;
  settings.agent_budget = 10'000'000;
  // The error must come out of run_study with its own type, also when two jobs are at work.
  EXPECT_THROW(run_study(plan, settings, failing), std::runtime_error);
}

// The memory a batch keeps per run counts against the room: in one too small for a single run's
// step of sizes, every batch is refused with "Out of memory" and no runs, and the study goes on
// to hand out every batch in order.
TEST(StudyRunner, InASmallRoomEveryBatchIsRefusedAsOutOfMemory) {
  const StudyPlan plan = small_plan();
  const MemoryRoom small([] { return int64_t{8} << 10; }, 0);  // 8 KiB: 30 runs take 12 KB
  struct Rows : StudyObserver {
    void batch_finished(const BatchRecord& record) override { records.push_back(record); }
    std::vector<BatchRecord> records;
  } rows;
  RunnerSettings settings;
  settings.jobs = 3;
  settings.agent_budget = 10'000'000;
  settings.memory = &small;
  ASSERT_TRUE(run_study(plan, settings, rows));
  ASSERT_EQ(rows.records.size(), static_cast<std::size_t>(plan.batches()));
  for (const BatchRecord& record : rows.records) {
    EXPECT_EQ(record.result.error, std::optional<std::string>("Out of memory")) << record.batch;
    EXPECT_EQ(record.measures.runs, 0) << record.batch;
    EXPECT_EQ(record.curves.size(), static_cast<std::size_t>(kCurveYears)) << record.batch;
  }
}

// Measuring takes memory beside the sizes (about 32 bytes a run): a batch whose measuring does
// not fit ends with "Out of memory" and the measures and curves of no runs, its sizes dropped.
TEST(MeasureBatch, ABatchTooLargeToMeasureInItsRoomIsOutOfMemory) {
  const StudyPlan plan = small_plan();
  SimulationState simulation;
  const BatchRecord ran = [&] {
    BatchRecord record = batch_record(plan, 1);
    record.result = run_plan_batch(simulation, plan, 1);  // 30 runs
    return record;
  }();
  ASSERT_EQ(ran.result.runs(), 30);
  struct RoomCase {
    int64_t bytes;
    bool measured;
  };
  for (const RoomCase c : {RoomCase{30 * 32, true}, RoomCase{30 * 32 - 1, false}}) {
    const MemoryRoom room([bytes = c.bytes] { return bytes; }, 0);
    BatchRecord record = ran;
    measure_batch(plan, true, true, record, room);
    EXPECT_EQ(record.result.error.has_value(), !c.measured) << c.bytes;
    EXPECT_EQ(record.measures.runs, c.measured ? 30 : 0) << c.bytes;
    EXPECT_EQ(record.measures.quasi_extinction.size(), plan.quasi_thresholds.size());
    EXPECT_EQ(record.curves.size(), static_cast<std::size_t>(kCurveYears)) << c.bytes;
    EXPECT_EQ(record.result.sizes.size(), c.measured ? ran.result.sizes.size() : 0u) << c.bytes;
  }
}

// A worker thread the system cannot start (here no address space is left for its stack) ends the
// study with "Out of memory", not with the thread library's "Resource temporarily unavailable".
// In a child process: the limit would hold for the rest of the tests.
TEST(StudyRunnerDeathTest, AWorkerThatCannotStartIsOutOfMemory) {
  if (testing::kAddressSanitizer)
    GTEST_SKIP() << "the address sanitizer maps its shadow memory past any such limit";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto run = [] {
    alarm(20);
    const StudyPlan plan = small_plan();
    unsigned long pages = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
      if (std::fscanf(statm, "%lu", &pages) != 1) pages = 0;
      std::fclose(statm);
    }
    // 4 MiB more: a thread's stack takes 8.
    const auto limit = static_cast<rlim_t>(pages * sysconf(_SC_PAGESIZE) + (4u << 20));
    const rlimit address_space{limit, limit};
    if (pages == 0 || setrlimit(RLIMIT_AS, &address_space) != 0) std::_Exit(3);
    RunnerSettings settings;
    settings.jobs = 2;
    settings.agent_budget = 1000;
    Collector collector(plan);
    try {
      run_study(plan, settings, collector);
    } catch (const OutOfMemoryError&) {
      std::_Exit(collector.batches.empty() ? 0 : 5);
    } catch (...) {
      std::_Exit(4);
    }
    std::_Exit(6);
  };
  EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
}

TEST(SplitMix64, MatchesTheReferenceOutputs) {
  // The generator's first outputs from state 0: states 0, 0x9E37..., ... each mixed.
  EXPECT_EQ(splitmix64(0), 0xE220A8397B1DCDAFu);
  EXPECT_EQ(splitmix64(0x9E3779B97F4A7C15u), 0x6E789E6AA1B965F4u);
  // A batch seed has 32 bits: here it is the lower half of the first output above,
  // 0xE220A8397B1DCDAF.
  EXPECT_EQ(batch_seed(0, 0), 0x7B1DCDAFu);
}

}  // namespace
}  // namespace zentrel
