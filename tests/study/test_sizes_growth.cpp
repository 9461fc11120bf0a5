// The sizes a study keeps of its runs count against the memory room before they take memory:
// under a small budget they end with "Out of memory" before the budget is passed, keeping whole
// runs; a batch then ends with that error after the runs that fitted.

#include "study/sizes_growth.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "base/errors.h"
#include "model/year_array.h"
#include "study/set_batch.h"

namespace zentrel {
namespace {

// A run whose sizes are its number, year by year.
std::vector<int32_t> run_of(int32_t r) {
  return std::vector<int32_t>(MAX_YEARS, r);
}

// A budget of `budget` bytes that the vector's blocks use up as they are allocated: the room is
// what the budget leaves beside the block held now.
struct Budget {
  int64_t budget;
  const std::vector<int32_t>* sizes;
  int64_t used() const { return static_cast<int64_t>(sizes->capacity() * sizeof(int32_t)); }
  MemoryRoom room() const {
    return MemoryRoom([this] { return budget - used(); }, 0);
  }
};

TEST(SizesGrowth, EndsWithOutOfMemoryBeforeTheBudgetIsPassedKeepingWholeRuns) {
  std::vector<int32_t> sizes;
  const Budget budget{8 << 20, &sizes};  // 8 MiB: about 21,000 runs
  const MemoryRoom room = budget.room();
  SizesGrowth growth(room);
  int32_t appended = 0;
  try {
    for (;; ++appended) {
      growth.append(sizes, run_of(appended));
      // The old block and the new one are both held while the values move over.
      ASSERT_LE(budget.used(), budget.budget);
    }
  } catch (const OutOfMemoryError&) {
  }
  EXPECT_GT(appended, 1000);
  EXPECT_LT(appended, (8 << 20) / (MAX_YEARS * 4));
  ASSERT_EQ(sizes.size(), static_cast<std::size_t>(appended) * MAX_YEARS);
  for (int32_t r = 0; r < appended; ++r)
    ASSERT_EQ(sizes[static_cast<std::size_t>(r) * MAX_YEARS + MAX_YEARS - 1], r);
}

TEST(SizesGrowth, NoRoomRefusesTheFirstRunAndLeavesTheVectorEmpty) {
  const MemoryRoom none([] { return int64_t{0}; }, 0);
  SizesGrowth growth(none);
  std::vector<int32_t> sizes;
  EXPECT_THROW(growth.append(sizes, run_of(1)), OutOfMemoryError);
  EXPECT_TRUE(sizes.empty());
  EXPECT_EQ(sizes.capacity(), 0u);
}

// The room is asked once per step of 1 MiB of values, not once per run.
TEST(SizesGrowth, AsksOncePerStepNotPerRun) {
  int questions = 0;
  const MemoryRoom room(
      [&questions] {
        ++questions;
        return int64_t{1} << 40;
      },
      0);
  SizesGrowth growth(room);
  std::vector<int32_t> sizes;
  const auto runs = static_cast<int32_t>(3 * SizesGrowth::kStep / MAX_YEARS);  // three steps
  for (int32_t r = 0; r < runs; ++r) growth.append(sizes, run_of(r));
  EXPECT_GE(questions, 3);
  EXPECT_LE(questions, 4);
  EXPECT_EQ(sizes.size(), static_cast<std::size_t>(runs) * MAX_YEARS);
}

TEST(SizesGrowth, NeverReservesPastTheExpectedValues) {
  const MemoryRoom plenty([] { return int64_t{1} << 40; }, 0);
  SizesGrowth growth(plenty, 50 * MAX_YEARS);
  std::vector<int32_t> sizes;
  for (int32_t r = 0; r < 50; ++r) growth.append(sizes, run_of(r));
  EXPECT_EQ(sizes.capacity(), 50u * MAX_YEARS);
}

// A pool emptied with its memory after each set asks again before it grows anew.
TEST(SizesGrowth, AVectorEmptiedOfItsMemoryIsCheckedAgain) {
  bool room_left = true;
  const MemoryRoom room([&] { return room_left ? int64_t{1} << 40 : int64_t{0}; }, 0);
  SizesGrowth growth(room);
  std::vector<int32_t> pool;
  growth.append(pool, run_of(1));
  std::vector<int32_t>().swap(pool);
  room_left = false;
  EXPECT_THROW(growth.append(pool, run_of(2)), OutOfMemoryError);
  EXPECT_TRUE(pool.empty());
}

TEST(SetBatchMemory, ABatchEndsWithOutOfMemoryAfterTheRunsThatFitted) {
  ParameterTexts texts = initial_parameter_texts();
  texts[Parameter::N_SIM] = "20000";  // 8 MB of sizes
  // 4 MiB, of which each look finds one more step of sizes taken.
  constexpr int64_t kBudget = 4 << 20;
  constexpr auto kStepBytes = static_cast<int64_t>(SizesGrowth::kStep * sizeof(int32_t));
  int64_t taken = 0;
  const MemoryRoom room(
      [&taken] {
        const int64_t left = kBudget - taken;
        taken += kStepBytes;
        return left;
      },
      0);
  SimulationState small;
  const SetBatchResult limited = run_set_batch(small, texts, 7, {nullptr, nullptr, &room});
  ASSERT_TRUE(limited.error.has_value());
  EXPECT_EQ(*limited.error, "Out of memory");
  EXPECT_GT(limited.runs(), 0);
  EXPECT_LT(limited.runs(), 20000);
  // What the sizes touched; the block behind them holds untouched pages, which cost nothing.
  EXPECT_LE(static_cast<int64_t>(limited.sizes.size() * sizeof(int32_t)), kBudget);

  // The runs that fitted are the batch's first runs, as without a limit.
  texts[Parameter::N_SIM] = std::to_string(limited.runs());
  SimulationState free_state;
  const SetBatchResult whole = run_set_batch(free_state, texts, 7);
  EXPECT_FALSE(whole.error.has_value());
  EXPECT_EQ(whole.sizes, limited.sizes);
}

TEST(SetBatchMemory, NoRoomRefusesTheBatchBeforeItsFirstRun) {
  ParameterTexts texts = initial_parameter_texts();
  texts[Parameter::N_SIM] = "10";
  const MemoryRoom none([] { return int64_t{0}; }, 0);
  SimulationState simulation;
  const SetBatchResult result = run_set_batch(simulation, texts, 7, {nullptr, nullptr, &none});
  EXPECT_EQ(result.error, std::optional<std::string>("Out of memory"));
  EXPECT_EQ(result.runs(), 0);
}

}  // namespace
}  // namespace zentrel
