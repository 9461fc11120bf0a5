// The plan a study's request makes: the sets of lists and ranges, of a design file or of a Latin
// hypercube sample, and the requests refused before anything runs.

#include "study/study_design.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "base/study_input_error.h"
#include "tests/support/temp_dir.h"

namespace zentrel {
namespace {

using enum Parameter;

std::string refusal(const StudyRequest& request) {
  try {
    make_study_design(request, 1);
  } catch (const StudyInputError& error) {
    return error.what();
  }
  return "";
}

TEST(StudyDesign, ListsAndRangesMakeEveryCombinationWithTheStudysSettings) {
  StudyRequest request;
  request.values[N_INI] = "10,20";
  request.values[SURV_PROB] = "0.8:0.9:0.05";  // 0.8, 0.85, 0.9
  request.replicates = 3;
  request.quasi_thresholds = {5, 7};
  const StudyDesign design = make_study_design(request, 42);
  const StudyPlan& plan = design.plan;
  ASSERT_EQ(plan.sets.size(), 6u);
  EXPECT_EQ(plan.sets[0][N_INI], "10");
  EXPECT_EQ(plan.sets[0][SURV_PROB], "0.8");
  EXPECT_EQ(plan.sets[2][SURV_PROB], "0.9");
  EXPECT_EQ(plan.sets[3][N_INI], "20");
  EXPECT_EQ(plan.sets[5][MAX_AGE], "10");  // the initial text, not given
  EXPECT_EQ(plan.replicates, 3);
  EXPECT_EQ(plan.seed, 42u);
  EXPECT_EQ(plan.quasi_thresholds, (std::vector<int32_t>{5, 7}));
  EXPECT_FALSE(design.lhs.has_value());
}

TEST(StudyDesign, ALatinHypercubeDrawsItsSetsFromTheIntervals) {
  StudyRequest request;
  request.values[SURV_PROB] = "0.8..1";
  request.values[N_INI] = "10..50";
  request.lhs_sets = 12;
  const StudyDesign design = make_study_design(request, 3);
  ASSERT_TRUE(design.lhs.has_value());
  EXPECT_EQ(design.plan.sets.size(), 12u);
  EXPECT_EQ(design.lhs->varied, (std::vector<Parameter>{N_INI, SURV_PROB}));
  for (const ParameterTexts& set : design.plan.sets) {
    const double smax = std::stod(set[SURV_PROB]);
    EXPECT_GE(smax, 0.8);
    EXPECT_LE(smax, 1.0);
    EXPECT_EQ(set[N_SIM], "10");
  }
}

TEST(StudyDesign, ADesignFileGivesTheSetsAndTheOptionsTheOtherColumns) {
  testing::TempDir dir;
  const std::string path = dir.file("design.csv");
  std::ofstream(path) << "n_ini,smax\n5,0.9\n7,0.8\n";
  StudyRequest request;
  request.design = path;
  request.values[N_SIM] = "4";
  const StudyPlan plan = make_study_design(request, 1).plan;
  ASSERT_EQ(plan.sets.size(), 2u);
  EXPECT_EQ(plan.sets[1][N_INI], "7");
  EXPECT_EQ(plan.sets[1][SURV_PROB], "0.8");
  EXPECT_EQ(plan.sets[1][N_SIM], "4");
}

struct Refused {
  const char* name;
  Parameter parameter;
  const char* text;
  bool with_design;
  const char* message;
};

class StudyDesignRefuses : public ::testing::TestWithParam<Refused> {};

TEST_P(StudyDesignRefuses, WithAMessageNamingTheOption) {
  StudyRequest request;
  request.values[GetParam().parameter] = GetParam().text;
  if (GetParam().with_design) request.design = "unread.csv";
  EXPECT_EQ(refusal(request), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, StudyDesignRefuses,
    ::testing::Values(Refused{"ListOfRuns", N_SIM, "10,20", false,
                              "--n-sim takes one text: the number of runs of every set"},
                      Refused{"IntervalWithoutSample", SURV_PROB, "0.8..1", false,
                              "--smax: the interval 0.8..1 needs --sample lhs:N"},
                      Refused{"ListWithADesign", MAX_AGE, "5,6", true,
                              "--max-age: a list or range cannot be combined with --design"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StudyDesign, TooManyBatchesAreRefusedBeforeAnyRuns) {
  StudyRequest request;
  request.values[N_INI] = "1:1000:1";
  request.replicates = 1001;  // 1000 sets of 1001 batches: just over a million
  EXPECT_EQ(refusal(request),
            "the study would run 1001000 batches (sets times replicates); at most 1000000 are "
            "allowed");
}

}  // namespace
}  // namespace zentrel
