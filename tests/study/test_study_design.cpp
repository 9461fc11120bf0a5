// The plan a study's request makes: the sets of lists and ranges, of a design file or of a Latin
// hypercube sample, and the requests refused before anything runs.

#include "study/study_design.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "base/study_input_error.h"
#include "tests/support/temp_dir.h"

namespace zentrel {
namespace {

using enum Parameter;

// Builds the plan and hands back the message of the StudyInputError, or an empty text when the
// request is accepted. An exception of another type is not caught here, so it fails the calling
// test and is not taken for a refusal.
std::string refusal(const DesignSettings& request) {
  try {
    make_study_design(request, 1);
  } catch (const StudyInputError& error) {
    return error.what();
  }
  return "";
}

// Two values of N_INI times three of SURV_PROB give 6 sets. SURV_PROB changes fastest: sets 0 to 2
// hold 10 with 0.8, 0.85 and 0.9, and sets 3 to 5 hold 20 with the same three.
TEST(StudyDesign, ListsAndRangesMakeEveryCombinationWithTheStudysSettings) {
  DesignSettings request;
  request.values[N_INI] = "10,20";
  request.values[SURV_PROB] = "0.8:0.9:0.05";  // 0.8, 0.85, 0.9
  request.replicates = 3;
  request.quasi_thresholds = {5, 7};
  const StudyDesign design = make_study_design(request, 42);
  const StudyPlan& plan = design.plan;
  // An assertion that ends the test, because the lines below index up to sets[5].
  ASSERT_EQ(plan.sets.size(), 6u);
  EXPECT_EQ(plan.sets[0][N_INI], "10");
  // Values are compared as texts, so a range has to write its steps in short decimal form. A step
  // written as 0.9000000000000001 would fail the check of sets[2].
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
  DesignSettings request;
  request.values[SURV_PROB] = "0.8..1";
  request.values[N_INI] = "10..50";
  request.lhs_sets = 12;
  const StudyDesign design = make_study_design(request, 3);
  // Ends the test when there is no sample, since design.lhs is dereferenced below.
  ASSERT_TRUE(design.lhs.has_value());
  EXPECT_EQ(design.plan.sets.size(), 12u);
  ASSERT_EQ(design.lhs->varied.size(), 2u);
  // The varied parameters come in parameter order. SURV_PROB is filled in first above, yet N_INI
  // is expected first.
  EXPECT_EQ(design.lhs->varied[0]->parameter, N_INI);
  EXPECT_EQ(design.lhs->varied[1]->parameter, SURV_PROB);
  for (const ParameterTexts& set : design.plan.sets) {
    // std::stod throws on a text that does not start with a number, so this also checks that a
    // drawn value replaced the interval's text. Both ends of the interval are accepted.
    const double smax = std::stod(set[SURV_PROB]);
    EXPECT_GE(smax, 0.8);
    EXPECT_LE(smax, 1.0);
    // N_SIM was not given and is not varied, so its initial text stands in every set.
    EXPECT_EQ(set[N_SIM], "10");
  }
}

TEST(StudyDesign, ADesignFileGivesTheSetsAndTheOptionsTheOtherColumns) {
  testing::TempDir dir;
  const std::string path = dir.file("design.csv");
  // The unnamed stream is closed at the end of this statement, so the whole file is written before
  // the plan is made from it.
  std::ofstream(path) << "n_ini,smax\n5,0.9\n7,0.8\n";
  DesignSettings request;
  request.design = path;
  // N_SIM is not a column of the file, so the option's text has to reach the rows: sets[1] takes 7
  // and 0.8 from its row and 4 from here.
  request.values[N_SIM] = "4";
  const StudyPlan plan = make_study_design(request, 1).plan;
  ASSERT_EQ(plan.sets.size(), 2u);
  EXPECT_EQ(plan.sets[1][N_INI], "7");
  EXPECT_EQ(plan.sets[1][SURV_PROB], "0.8");
  EXPECT_EQ(plan.sets[1][N_SIM], "4");
}

// design_settings carries the fields over without judging them: this request has both a design and
// a sample, which request_problem refuses, and its design file is never created.
TEST(StudyDesign, ARequestGivesItsSetsTextsAndPlanSettings) {
  StudyRequest request;
  request.values[N_INI] = "10,20";
  request.scenario[0] = "0.1";
  request.design = "sets.csv";
  request.lhs_sets = 7;
  request.projection = true;
  request.replicates = 4;
  request.quasi_thresholds = {3, 9};
  request.csv = "not.csv";  // what the design does not need stays behind
  const DesignSettings settings = design_settings(request);
  EXPECT_EQ(settings.values[N_INI], "10,20");
  // MAX_AGE was not set in the request, so its initial text is carried over like a given one.
  EXPECT_EQ(settings.values[MAX_AGE], "10");
  EXPECT_EQ(settings.scenario[0], "0.1");
  EXPECT_EQ(settings.design, "sets.csv");
  EXPECT_EQ(settings.lhs_sets, 7);
  EXPECT_TRUE(settings.projection);
  EXPECT_EQ(settings.replicates, 4);
  EXPECT_EQ(settings.quasi_thresholds, (std::vector<int32_t>{3, 9}));
}

// A request with one option's text changed and, if with_design is set, a design file named as
// well. The message is compared whole.
struct Refused {
  const char* name;
  Parameter parameter;
  const char* text;
  bool with_design;
  const char* message;
};

class StudyDesignRefuses : public ::testing::TestWithParam<Refused> {};

TEST_P(StudyDesignRefuses, WithAMessageNamingTheOption) {
  DesignSettings request;
  request.values[GetParam().parameter] = GetParam().text;
  // The file is never created. The expected message is about the option, so the list has to be
  // refused before the design is opened; otherwise the error would be about the missing file.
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

// Studies of more than a million batches (sets times replicates), each refused by the reader of
// its sets when it counts one set too many: none is built, so the refusal takes no time and
// little memory however large the study asked for.
struct TooLarge {
  const char* name;
  const char* n_ini;  // a range, a list or an interval
  const char* max_age;
  std::optional<int64_t> lhs_sets;
  const char* design_rows;  // a design file's rows after its header "n_ini"; none when empty
  // Sets the room for sets: 1000000 divided by the replicates, rounded down. With 1001 replicates
  // that is 999, as 999 * 1001 = 999999 fits and 1000 * 1001 = 1001000 does not.
  int32_t replicates;
  // Only the end is compared, because a design file's message begins with the path of a temporary
  // directory.
  std::string message_end;
};

class StudyDesignTooLarge : public ::testing::TestWithParam<TooLarge> {};

TEST_P(StudyDesignTooLarge, IsRefusedBeforeItsSetsAreBuilt) {
  const TooLarge& c = GetParam();
  testing::TempDir dir;
  DesignSettings request;
  request.values[N_INI] = c.n_ini;
  request.values[MAX_AGE] = c.max_age;
  request.lhs_sets = c.lhs_sets;
  request.replicates = c.replicates;
  // An empty text means no design file, so N_INI and MAX_AGE alone make the sets.
  if (*c.design_rows != '\0') {
    request.design = dir.file("design.csv");
    std::ofstream(*request.design) << "n_ini\n" << c.design_rows;
  }
  const std::string message = refusal(request);
  // Keeps the subtraction below from wrapping around when the message is shorter than the expected
  // end, for instance empty because nothing was refused.
  ASSERT_GE(message.size(), c.message_end.size()) << message;
  EXPECT_EQ(message.substr(message.size() - c.message_end.size()), c.message_end);
}

// With one replicate the message ends here. With more, the cases add how many sets still fit, such
// as 500000 for 2 replicates.
const std::string kLimit = "a study runs at most 1000000 batches (sets times replicates)";

INSTANTIATE_TEST_SUITE_P(
    Studies, StudyDesignTooLarge,
    ::testing::Values(
        TooLarge{"RangeOfAMillionTwice", "1:1000000:1", "10", std::nullopt, "", 2,
                 "--n-ini: the range 1:1000000:1 gives 1000000 values, more than the 500000 "
                 "allowed in a study of at most 1000000 batches (sets times replicates)"},
        TooLarge{"ThousandSetsOf1001", "1:1000:1", "10", std::nullopt, "", 1001,
                 "--n-ini: the range 1:1000:1 gives 1000 values, more than the 999 allowed in a "
                 "study of at most 1000000 batches (sets times replicates)"},
        TooLarge{"ListOverTheLimit", "1,2,3", "10", std::nullopt, "", 500000,
                 "--n-ini: the list 1,2,3 has 3 values, more than the 2 allowed in a study of at "
                 "most 1000000 batches (sets times replicates)"},
        TooLarge{"ProductOverTheLimit", "1:1000:1", "1:501:1", std::nullopt, "", 2,
                 "the study has 501000 parameter sets; " + kLimit + ": here at most 500000 sets"},
        TooLarge{"ProductOverAMillion", "1:1001:1", "1:1000:1", std::nullopt, "", 1,
                 "the study has 1001000 parameter sets; " + kLimit},
        TooLarge{"LatinHypercubeOfAMillionTenTimes", "10..50", "10", 1000000, "", 10,
                 "--sample lhs:1000000 is too many sets: " + kLimit + ": here at most 100000 sets"},
        TooLarge{"DesignRowsOverTheLimit", "30", "10", std::nullopt, "5\n6\n7\n", 500000,
                 "design.csv:4:1: more than 2 rows; " + kLimit + ": here at most 2 sets"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zentrel
