// A study's files and the resume protocol: an interrupted study completed with a resume writes
// the bytes of one that ran through, and a table that is not the study's is refused.

#include "study_output/study_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "base/study_input_error.h"
#include "tests/support/temp_dir.h"

namespace zentrel {
namespace {

using enum Parameter;
using testing::read_file;

StudyPlan small_plan(uint64_t seed) {
  StudyPlan plan;
  for (const char* n_ini : {"6", "12", "30"}) {
    ParameterTexts texts = initial_parameter_texts();
    texts[N_INI] = n_ini;
    texts[N_SIM] = "5";
    plan.sets.push_back(texts);
  }
  plan.replicates = 2;
  plan.seed = seed;
  return plan;
}

// Hands the files only the first `keep` batches, as a study interrupted after them would have:
// the runner may have finished more by then, and those are lost with the process.
class InterruptedFiles : public StudyObserver {
 public:
  InterruptedFiles(StudyFiles& files, int keep) : files_(files), keep_(keep) {}
  void batch_finished(const BatchRecord& record) override {
    if (seen_++ < keep_) files_.batch_finished(record);
  }

 private:
  StudyFiles& files_;
  int keep_;
  int seen_ = 0;
};

class StudyFilesTest : public ::testing::Test {
 protected:
  StudyFileNames request(const std::string& name) const {
    StudyFileNames r;
    r.csv = dir_.file(name + ".csv");
    r.json = dir_.file(name + ".json");
    r.curves = dir_.file(name + "-curves.csv");
    r.pooled = dir_.file(name + "-pooled.csv");
    return r;
  }

  // Runs the plan into the request's files, the whole study or (`keep` above 0) a study
  // interrupted after its first `keep` batches.
  static void run(const StudyFileNames& r, const StudyPlan& plan, int keep = 0) {
    StudyFiles files(r, plan);
    RunnerSettings settings;
    settings.agent_budget = 1'000'000;
    settings.first_batch = files.first_batch();
    settings.keep_sizes = true;
    files.open();
    if (keep > 0) {
      InterruptedFiles interrupted(files, keep);
      ASSERT_TRUE(run_study(plan, settings, interrupted));
      return;
    }
    ASSERT_TRUE(run_study(plan, settings, files));
    files.finish();
  }

  static std::string all_files(const StudyFileNames& r) {
    return read_file(*r.csv) + "|" + read_file(*r.json) + "|" + read_file(*r.curves) + "|" +
           read_file(*r.pooled);
  }

  testing::TempDir dir_;
};

TEST_F(StudyFilesTest, AnInterruptedStudyResumedWritesTheBytesOfOneThatRanThrough) {
  const StudyPlan plan = small_plan(5);
  const StudyFileNames whole = request("whole");
  run(whole, plan);

  StudyFileNames parts = request("parts");
  run(parts, plan, 3);  // set 2's first replicate is in, its second is not
  parts.resume = true;
  EXPECT_EQ(StudyFiles(parts, plan).first_batch(), 3);  // whole sets only
  run(parts, plan);
  EXPECT_EQ(all_files(parts), all_files(whole));
}

TEST_F(StudyFilesTest, AResumeOfACompleteStudyHasNothingLeftAndChangesNothing) {
  const StudyPlan plan = small_plan(5);
  StudyFileNames r = request("done");
  run(r, plan);
  const std::string before = all_files(r);
  r.resume = true;
  EXPECT_EQ(StudyFiles(r, plan).first_batch(), plan.batches() + 1);
  run(r, plan);
  EXPECT_EQ(all_files(r), before);
}

TEST_F(StudyFilesTest, AResumeRefusesTheRowsOfAnotherStudy) {
  StudyFileNames r = request("other");
  run(r, small_plan(5), 2);
  r.resume = true;
  try {
    StudyFiles files(r, small_plan(6));
    FAIL() << "the rows of seed 5 were taken for seed 6";
  } catch (const StudyInputError& error) {
    EXPECT_EQ(std::string(error.what()),
              "--resume: " + *r.csv + ":2: the row is not this study's (other options or --seed?)");
  }
}

// A study killed after making its files and before writing a header leaves them empty: a resume
// starts it afresh, and ends with the bytes of a study that ran through.
TEST_F(StudyFilesTest, AResumeOfFilesLeftEmptyStartsTheStudyAfresh) {
  const StudyPlan plan = small_plan(5);
  const StudyFileNames whole = request("whole");
  run(whole, plan);

  StudyFileNames killed = request("killed");
  for (const std::string& path : {*killed.csv, *killed.pooled, *killed.json + ".partial"})
    std::ofstream{path};  // the curves' partial file not made at all
  killed.resume = true;
  EXPECT_EQ(StudyFiles(killed, plan).first_batch(), 1);
  run(killed, plan);
  EXPECT_EQ(all_files(killed), all_files(whole));
}

TEST_F(StudyFilesTest, AnEmptyTableBesideRowsElsewhereIsNoFreshStart) {
  StudyFileNames r = request("torn");
  std::ofstream{*r.csv};
  std::ofstream(*r.json + ".partial") << "{\"set\": 1}\n";
  r.resume = true;
  try {
    StudyFiles files(r, small_plan(5));
    FAIL() << "rows of the JSON table were given up";
  } catch (const StudyInputError& error) {
    EXPECT_EQ(std::string(error.what()),
              "--resume: " + *r.csv +
                  " is empty: the study had not written a row; run it again without --resume");
  }
  EXPECT_EQ(read_file(*r.json + ".partial"), "{\"set\": 1}\n");
}

TEST_F(StudyFilesTest, TwoOutputsOfOneNameAreRefusedBeforeAnyFileIsMade) {
  StudyFileNames r = request("same");
  r.pooled = r.csv;
  EXPECT_THROW(StudyFiles(r, small_plan(5)), StudyInputError);
  EXPECT_FALSE(std::ifstream(*r.csv).good());
}

}  // namespace
}  // namespace zentrel
