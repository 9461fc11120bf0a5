/*
 * Checks the lines a shard file is made of, and the rule that deals a study's batches out to its
 * shards. Header and batch lines are tested by a round trip: a filled record is written as one
 * line, read back and compared field by field. Malformed lines are then made by editing a good
 * line's text, and the reader must throw a StudyInputError that names the place it was given. The
 * end line's reader returns an empty optional instead of throwing. The plan's digest, which the
 * header carries, is tested for changing with the plan.
 */
#include "study_output/shard_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "base/study_input_error.h"
#include "model/year_array.h"
#include "tests/support/force_counts.h"

namespace zentrel {
namespace {

using testing::force_count;

using ::testing::HasSubstr;

TEST(ShardFile, ShardKOfNHoldsTheBatchesKKPlusNAndSoOn) {
  struct Case {
    int64_t batches, index, count, expected;
  };
  // By hand: 6 batches in 3 shards are {1,4} {2,5} {3,6}; 10 in 3 are {1,4,7,10} {2,5,8}
  // {3,6,9}; 4 in 7 leave shards 5 to 7 empty.
  for (const Case& c :
       {Case{6, 1, 3, 2}, Case{6, 3, 3, 2}, Case{10, 1, 3, 4}, Case{10, 2, 3, 3}, Case{10, 3, 3, 3},
        Case{4, 4, 7, 1}, Case{4, 5, 7, 0}, Case{4, 7, 7, 0}, Case{1, 1, 1, 1}, Case{0, 1, 1, 0}})
    EXPECT_EQ(shard_batch_count(c.batches, {c.index, c.count}), c.expected)
        << c.index << " of " << c.count << " in " << c.batches;
}

// A batch whose values are hard to carry through text. The seed is above the signed 32-bit maximum
// of 2147483647, the draws need more than 32 bits, and the error holds quotes and a newline that
// would break the line if written raw.
BatchRecord sample_record() {
  BatchRecord record;
  record.batch = 12;
  record.set = 4;
  record.replicate = 2;
  record.seed = 4'000'000'000u;
  record.result.n_sim = 2;
  record.result.n_ini = 17;
  record.result.draws = 1'234'567'890'123ULL;
  record.result.error = "N_SIM: \"x\" is not a number\nsecond line";
  record.result.scenario_tally = {200, {7, 31}};
  record.result.sizes.assign(2 * MAX_YEARS, 0);
  // The first run's sizes go 1, 4, 7 and so on while the second run stays at 0, so a shifted or
  // swapped size shows. The leading 1 is also what the malformed-line test searches for.
  for (int y = 0; y < MAX_YEARS; ++y) record.result.sizes[static_cast<std::size_t>(y)] = 3 * y + 1;
  ProjectionFigures figures;
  // 1/3 and 0.1 have no short decimal; the infinity has no JSON number at all: null stands for
  // it, and it reads back as a figure that is not finite.
  figures.growth = DeterministicGrowth{1.0 / 3.0, std::log(1.0 / 3.0), 0.1,
                                       std::numeric_limits<double>::infinity()};
  // An absent equilibrium reads back as absent, unlike the infinite generation time above, which
  // reads back as present but not finite.
  figures.n_equilibrium = std::nullopt;
  record.result.projection = figures;
  return record;
}

TEST(ShardFile, ABatchLineReadsBackToExactlyTheBatch) {
  const BatchRecord record = sample_record();
  const std::string line = shard_batch_line(record);
  ASSERT_EQ(line.back(), '\n');
  // The first newline found must be the last character, so the one inside the error's text has to
  // be written as an escape.
  EXPECT_EQ(line.find('\n'), line.size() - 1) << "one line, whatever the error's text holds";
  const ShardBatch read = read_shard_batch(line.substr(0, line.size() - 1), "f:2");
  EXPECT_EQ(read.batch, 12);
  const SetBatchResult& r = read.result;
  EXPECT_EQ(r.n_sim, 2);
  EXPECT_EQ(r.n_ini, 17);
  EXPECT_EQ(r.draws, 1'234'567'890'123ULL);
  EXPECT_EQ(r.error, record.result.error);
  EXPECT_EQ(r.scenario_tally.years, 200);
  // The counts were given by position, 7 then 31, and are looked up here by measure name, so this
  // also pins the order of the measures.
  EXPECT_EQ(force_count(r.scenario_tally, "catastrophe_year_share"), 7);
  EXPECT_EQ(force_count(r.scenario_tally, "harvest_shortfall_mean"), 31);
  EXPECT_EQ(r.sizes, record.result.sizes);
  ASSERT_TRUE(r.projection && r.projection->growth);
  const DeterministicGrowth& g = *r.projection->growth;
  EXPECT_EQ(g.lambda, 1.0 / 3.0);  // the same double, not a near one
  EXPECT_EQ(g.r, std::log(1.0 / 3.0));
  EXPECT_EQ(g.r0, 0.1);
  EXPECT_NE(line.find("{\"generation_time\":null,"), std::string::npos) << line;
  ASSERT_TRUE(g.generation_time);
  EXPECT_FALSE(std::isfinite(*g.generation_time));
  EXPECT_FALSE(r.projection->n_equilibrium);

  // The same batch without error and projection: both must read back as absent, not as an empty
  // text or as empty figures. This line is read with its newline still on.
  BatchRecord plain = record;
  plain.result.error.reset();
  plain.result.projection.reset();
  const std::string plain_line = shard_batch_line(plain);
  const ShardBatch plain_read = read_shard_batch(plain_line, "f:2");
  EXPECT_FALSE(plain_read.result.error);
  EXPECT_FALSE(plain_read.result.projection);
}

TEST(ShardFile, ALineThatIsNotABatchIsRefusedNamingItsPlace) {
  std::string whole = shard_batch_line(sample_record());
  whole.pop_back();
  const std::string cut = whole.substr(0, whole.size() / 2);
  std::string odd_sizes = whole;
  // The 11 characters replaced include the first size and its comma, which leaves one size fewer
  // than two full runs of MAX_YEARS.
  odd_sizes.replace(odd_sizes.find("\"sizes\":[1,"), 11, "\"sizes\":[");
  // Swaps only the first size, so the count of sizes stays right and the refusal can come only
  // from the value. 2147483648 is one past the largest signed 32-bit number. If the searched text
  // were missing, replace would throw std::out_of_range and the test would fail.
  const auto with_first_size = [&](const std::string& size) {
    std::string line = whole;
    line.replace(line.find("\"sizes\":[1,"), 11, "\"sizes\":[" + size + ",");
    return line;
  };
  std::string float_batch = whole;
  float_batch.replace(float_batch.find("\"batch\":12"), 10, "\"batch\":5.5e45");
  for (const std::string& line :
       {cut, odd_sizes, with_first_size("-1"), with_first_size("2147483648"),
        with_first_size("1.5"), with_first_size("\"1\""), float_batch, std::string("{\"end\":3}"),
        std::string("set,replicate")}) {
    SCOPED_TRACE(line.substr(0, 60));
    try {
      (void)read_shard_batch(line, "shard-2.jsonl:7");
      // ADD_FAILURE does not end the test, so the remaining lines are still tried.
      ADD_FAILURE() << "read";
    } catch (const StudyInputError& error) {
      EXPECT_THAT(error.what(), HasSubstr("shard-2.jsonl:7: not a batch"));
    }
  }
}

TEST(ShardFile, TheHeaderReadsBackAndOtherFilesAreNotTakenForOne) {
  ShardHeader header;
  header.version = "1.2.3";
  header.seed = 18'446'744'073'709'551'615ULL;  // the largest seed
  header.shard = {3, 7};
  header.batches = 40;
  // The commas, semicolon and dashes must come back unchanged. Seed 9 here differs from the
  // header's own seed, and the header is still read.
  header.arguments = {"--n-ini", "5,10", "--harvest-years", "none;1,5-7", "--seed", "9"};
  // 2 sets of 20 replicates: the header's 40 batches.
  StudyPlan& plan = header.study.design.plan;
  plan.sets = {initial_parameter_texts(), initial_parameter_texts()};
  plan.sets[1][Parameter::N_INI] = "10";
  plan.replicates = 20;
  plan.seed = header.seed;
  // The digest is taken after the last change to the plan, which is a reference into the header; a
  // later change would leave the two in disagreement.
  header.sets_digest = plan_digest(plan);
  std::string line = shard_header_line(header);
  line.pop_back();
  const ShardHeader read = read_shard_header(line, "s:1");
  EXPECT_EQ(read.version, "1.2.3");
  EXPECT_EQ(read.seed, header.seed);
  EXPECT_EQ(read.shard.index, 3);
  EXPECT_EQ(read.shard.count, 7);
  EXPECT_EQ(read.batches, 40);
  EXPECT_EQ(read.arguments, header.arguments);
  EXPECT_EQ(read.sets_digest, header.sets_digest);
  EXPECT_TRUE(read.study == header.study);

  const auto with_layout = [&line](const char* number) {
    std::string other = line;
    other.replace(other.find("\"zentrel_study_shard\":3"), 23,
                  std::string("\"zentrel_study_shard\":") + number);
    return other;
  };
  std::string shard_past_count = line;
  // The quote before shard keeps the search from matching the end of the zentrel_study_shard key.
  // Shard 8 of 7 cannot exist, so the header is refused.
  shard_past_count.replace(shard_past_count.find("\"shard\":3"), 9, "\"shard\":8");
  const struct {
    std::string line, message;
  } refused[] = {{"set,replicate,seed", "s:1: not a shard file"},
                 {"{\"a\":1}", "s:1: not a shard file"},
                 {with_layout("4"), "s:1: a shard file of another layout (4); merge it with"},
                 {with_layout("2"),
                  "s:1: a shard file of layout 2, written by an older version of zentrel-study; "
                  "run its shard again with this version (layout 3)"},
                 {shard_past_count, "s:1: not a shard file"}};
  for (const auto& c : refused) {
    try {
      (void)read_shard_header(c.line, "s:1");
      ADD_FAILURE() << c.line;
    } catch (const StudyInputError& error) {
      EXPECT_THAT(error.what(), HasSubstr(c.message));
    }
  }
}

TEST(ShardFile, TheEndLineIsKnownByItsShapeAlone) {
  EXPECT_EQ(read_shard_end("{\"end\":5}"), 5);
  // Zero is a valid end and differs from no end: the optional holds 0 here and is empty in the
  // refusals below.
  EXPECT_EQ(read_shard_end(shard_end_line(0).substr(0, shard_end_line(0).size() - 1)), 0);
  EXPECT_FALSE(read_shard_end("{\"end\":-1}"));
  EXPECT_FALSE(read_shard_end("{\"end\":5,\"batch\":1}"));
  EXPECT_FALSE(read_shard_end("{\"en"));
}

TEST(ShardFile, ThePlansDigestChangesWithAnyTextAndOnlyThen) {
  StudyPlan plan;
  plan.sets = {initial_parameter_texts(), initial_parameter_texts()};
  plan.replicates = 2;
  plan.seed = 5;
  const std::string digest = plan_digest(plan);
  EXPECT_EQ(plan_digest(plan), digest);
  // Each change starts from a fresh copy of the plan, so a differing digest can come only from the
  // one field just set.
  StudyPlan changed = plan;
  changed.sets[1][Parameter::SURV_PROB] = "0.951";
  EXPECT_NE(plan_digest(changed), digest);
  changed = plan;
  changed.replicates = 3;
  EXPECT_NE(plan_digest(changed), digest);
  changed = plan;
  changed.quasi_thresholds = {10, 20};
  EXPECT_NE(plan_digest(changed), digest);
  // The texts' bounds count: "ab" then "c" is not "a" then "bc".
  StudyPlan left = plan;
  // Run together, the two texts give 123 in both plans: 12 and 3 on the left, 1 and 23 on the
  // right.
  StudyPlan right = plan;
  left.sets[0][Parameter::N_INI] = "12";
  left.sets[0][Parameter::MAX_AGE] = "3";
  right.sets[0][Parameter::N_INI] = "1";
  right.sets[0][Parameter::MAX_AGE] = "23";
  EXPECT_NE(plan_digest(left), plan_digest(right));
}

}  // namespace
}  // namespace zentrel
