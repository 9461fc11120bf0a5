// The search with a goal on gene diversity kept: refusals, an easy goal met by a small N_INI, a
// hard one met by none, and the share kept rising with N_INI below a fixed ceiling.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/json_output.h"
#include "tests/support/run_command.h"
#include "tests/support/temp_dir.h"

namespace zentrel {
namespace {

using testing::CommandResult;
using ::testing::HasSubstr;
using testing::json;
using ::testing::Not;
using testing::parse_json;
using testing::run_command;
using testing::TempDir;

std::vector<std::string> with(std::vector<std::string> line, const std::vector<std::string>& more) {
  line.insert(line.end(), more.begin(), more.end());
  return line;
}

TEST(MvpGeneCli, RefusesAGoalOutsideTheOpenUnitRangeOrWithoutLoci) {
  TempDir dir;
  const std::vector<std::vector<std::string>> lines = {
      {"mvp", "--loci", "5", "--gene-diversity", "0"},
      {"mvp", "--loci", "5", "--gene-diversity", "1"},
      {"mvp", "--loci", "5", "--gene-diversity", "1.5"},
      {"mvp", "--loci", "5", "--gene-diversity", "half"},
      {"mvp", "--gene-diversity", "0.5"},
      {"mvp", "--genetics", "--gene-diversity", "0.5"},
  };
  for (const auto& line : lines) {
    const CommandResult result = run_command(ZENTREL_STUDY_EXE, dir.path(), line);
    EXPECT_EQ(result.exit_status, 2) << line.back();
    EXPECT_THAT(result.err, HasSubstr("--gene-diversity")) << line.back();
    EXPECT_TRUE(result.out.empty());
  }
}

const std::vector<std::string> kSearch = {"mvp", "--seed", "4",       "--loci",  "5",
                                          "--k", "64",     "--quiet", "--max-n", "32"};

// Over 10 years a handful of founders keeps half its diversity: 1 - 1/(2N) at the start, a small
// loss per generation after.
TEST(MvpGeneCli, AnEasyGoalIsMetByASmallPopulation) {
  TempDir dir;
  const CommandResult result =
      run_command(ZENTREL_STUDY_EXE, dir.path(),
                  with(kSearch, {"--gene-diversity", "0.5", "--years", "10", "--json"}));
  ASSERT_EQ(result.exit_status, 0) << result.err;
  const json report = parse_json(result.out);
  ASSERT_TRUE(report["mvp"].is_number()) << result.out;
  EXPECT_LE(report["mvp"].get<int>(), 16);
  EXPECT_EQ(report["gene_diversity_goal"], 0.5);
  EXPECT_EQ(report["risk_goal"], false);
  EXPECT_GT(report["retained_sequence_95"]["low"].get<double>(), 0.5);
  for (const json& candidate : report["candidates"]) {
    const double estimate = candidate["retained_estimate"].get<double>();
    EXPECT_LE(candidate["retained_sequence_95"]["low"].get<double>(), estimate);
    EXPECT_GE(candidate["retained_sequence_95"]["high"].get<double>(), estimate);
  }
}

// Under a ceiling of 64, a century loses about 1 - exp(-t / (2 Ne)) of the diversity, far more
// than 1%: no N_INI up to --max-n keeps 99%. Below the ceiling a larger start keeps more.
TEST(MvpGeneCli, AHardGoalIsMetByNoneAndTheShareKeptRisesWithN) {
  TempDir dir;
  const CommandResult result = run_command(ZENTREL_STUDY_EXE, dir.path(),
                                           with(kSearch, {"--gene-diversity", "0.99", "--json"}));
  ASSERT_EQ(result.exit_status, 0) << result.err;
  const json report = parse_json(result.out);
  EXPECT_TRUE(report["mvp"].is_null()) << result.out;
  ASSERT_EQ(report["candidates"].size(), 6u);  // 1, 2, 4, ..., 32
  double previous = -1.0;
  for (const json& candidate : report["candidates"]) {
    EXPECT_EQ(candidate["verdict"], "fails");
    const double estimate = candidate["retained_estimate"].get<double>();
    EXPECT_GE(estimate, previous) << candidate["n_ini"];
    previous = estimate;
  }
  EXPECT_EQ(report["candidates"][0]["retained_estimate"], 0.0);  // one animal leaves no young

  const CommandResult text =
      run_command(ZENTREL_STUDY_EXE, dir.path(), with(kSearch, {"--gene-diversity", "0.99"}));
  ASSERT_EQ(text.exit_status, 0) << text.err;
  EXPECT_THAT(text.out, HasSubstr("No N_INI from 1 to 32 was found to keep an expected share of "
                                  "gene diversity of at least 0.99"));
  EXPECT_THAT(text.out, HasSubstr("retained"));
}

// With --risk too, a candidate must meet both: the answer is at least the risk's own.
TEST(MvpGeneCli, BothGoalsTogetherNeedAtLeastTheRisksAnswer) {
  TempDir dir;
  const std::vector<std::string> base = with(kSearch, {"--years", "10", "--json"});
  const CommandResult risk = run_command(ZENTREL_STUDY_EXE, dir.path(), base);
  const CommandResult both = run_command(ZENTREL_STUDY_EXE, dir.path(),
                                         with(base, {"--gene-diversity", "0.5", "--risk", "0.05"}));
  ASSERT_EQ(risk.exit_status, 0) << risk.err;
  ASSERT_EQ(both.exit_status, 0) << both.err;
  const json alone = parse_json(risk.out);
  const json joint = parse_json(both.out);
  EXPECT_FALSE(alone.contains("gene_diversity_goal"));
  EXPECT_EQ(joint["risk_goal"], true);
  // Each goal's sequence at 97.5%, so that the joint verdict keeps 5%; the risk alone keeps 95%.
  EXPECT_EQ(joint["joint_error"], 0.05);
  EXPECT_TRUE(joint.contains("confidence_sequence_975"));
  EXPECT_TRUE(joint.contains("retained_sequence_975"));
  EXPECT_FALSE(joint.contains("confidence_sequence_95"));
  EXPECT_TRUE(joint["candidates"][0].contains("confidence_sequence_975"));
  EXPECT_TRUE(alone.contains("confidence_sequence_95"));
  EXPECT_FALSE(alone.contains("joint_error"));
  if (alone["mvp"].is_number() && joint["mvp"].is_number()) {
    EXPECT_GE(joint["mvp"].get<int>(), alone["mvp"].get<int>());
  }
}

// With a goal on gene diversity the pictures gain the chart of the share kept, in the folder and
// on the page; the risk alone draws only its own.
TEST(MvpGeneCli, DrawsTheShareKeptBesideTheRisk) {
  TempDir dir;
  const std::vector<std::string> base = {"mvp", "--seed",  "4",       "--loci", "5",       "--k",
                                         "64",  "--quiet", "--max-n", "8",      "--years", "10"};
  const CommandResult gene = run_command(
      ZENTREL_STUDY_EXE, dir.path(),
      with(base, {"--gene-diversity", "0.5", "--plots", "gene", "--report", "gene.html"}));
  ASSERT_EQ(gene.exit_status, 0) << gene.err;
  for (const char* file :
       {"gene/mvp.svg", "gene/mvp.png", "gene/mvp_kept.svg", "gene/mvp_kept.png"})
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.path() / file)) << file;
  const std::string page = testing::read_file((dir.path() / "gene.html").string());
  EXPECT_THAT(page, HasSubstr("gene diversity kept against N_INI"));
  EXPECT_THAT(page, HasSubstr("extinction risk against N_INI"));
  EXPECT_THAT(page, HasSubstr("the goal and the answer."));

  const CommandResult risk = run_command(ZENTREL_STUDY_EXE, dir.path(),
                                         with(base, {"--plots", "risk", "--report", "risk.html"}));
  ASSERT_EQ(risk.exit_status, 0) << risk.err;
  EXPECT_TRUE(std::filesystem::is_regular_file(dir.path() / "risk/mvp.svg"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "risk/mvp_kept.svg"));
  EXPECT_THAT(testing::read_file((dir.path() / "risk.html").string()),
              Not(HasSubstr("gene diversity kept against N_INI")));
}

}  // namespace
}  // namespace zentrel
