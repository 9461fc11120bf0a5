// The study a shard file's header holds as data: every set's texts and what the outputs read,
// read back to the very study the shard ran, whatever made it (lists, a design file, a Latin
// hypercube); a header changed since, or of the earlier layout, is refused.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/study_input_error.h"
#include "study/study_design.h"
#include "study_output/shard_file.h"
#include "tests/support/temp_dir.h"

namespace zentrel {
namespace {

using ::testing::HasSubstr;

struct Made {
  StudyRequest options;
  StudyDesign design;
  ShardHeader header;
};

Made made(const StudyRequest& options, uint64_t seed) {
  Made m{options, make_study_design(options, seed), {}};
  m.header = shard_header("1.2.3", {2, 3}, m.options, m.design, {"--seed", std::to_string(seed)});
  return m;
}

ShardHeader read_back(const ShardHeader& header) {
  std::string line = shard_header_line(header);
  EXPECT_EQ(line.find('\n'), line.size() - 1);
  line.pop_back();
  return read_shard_header(line, "s:1");
}

StudyRequest grid_with_scenario() {
  StudyRequest options;
  options.values[Parameter::N_INI] = "10,20";
  options.values[Parameter::SURV_PROB] = "0.9:0.95:0.05";
  options.values[Parameter::N_SIM] = "7";
  options.scenario[scenario_index("catastrophe_p")] = "0,0.2";
  options.scenario[scenario_index("catastrophe_s")] = "0.6";
  options.scenario[scenario_index("harvest_years")] = "none;10-30/5";
  options.replicates = 3;
  options.quasi_thresholds = {5, 20};
  options.max_agents = 123'456;
  return options;
}

StudyRequest hypercube() {
  StudyRequest options;
  options.values[Parameter::SURV_PROB] = "0.8..0.99";
  options.values[Parameter::REP_PROB] = "0.5..0.95";
  options.values[Parameter::N_INI] = "10..40";
  options.values[Parameter::N_SIM] = "20";
  options.scenario[scenario_index("catastrophe_p")] = "0..0.5";
  options.lhs_sets = 9;
  options.projection = true;
  return options;
}

// Whatever made the study, the header holds it: the same sets, scenarios, replicates, seed,
// thresholds, projection, draws (the same doubles) and option texts, and the request the outputs
// read gives the report the texts as typed.
TEST(ShardPlan, TheHeadersStudyReadsBackAsTheStudyWritten) {
  testing::TempDir dir;
  const std::string design_file = dir.file("sets.csv");
  StudyRequest from_file;
  from_file.design = design_file;
  from_file.values[Parameter::N_SIM] = "15";
  const struct {
    const char* what;
    StudyRequest options;
    uint64_t seed;
    std::size_t sets;
  } cases[] = {{"lists and ranges with a scenario", grid_with_scenario(), 7, 2 * 2 * 2 * 2},
               {"a design file", from_file, 18'446'744'073'709'551'615ULL, 3},
               {"a Latin hypercube", hypercube(), 4, 9},
               {"the initial texts", StudyRequest{}, 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(design_file) << "n_ini,smax,catastrophe_p\n12,0.91,0\n30,0.97,0.1\n8,0.9,0.3\n";
    const Made m = made(c.options, c.seed);
    const StudyPlan& plan = m.design.plan;
    ASSERT_EQ(plan.sets.size(), c.sets);
    // Read once the design file is gone: the merge needs the shards alone.
    std::filesystem::remove(design_file);
    const ShardHeader read = read_back(m.header);
    EXPECT_TRUE(read.study == m.header.study);
    const StudyPlan& got = read.study.design.plan;
    EXPECT_EQ(got.sets, plan.sets);
    EXPECT_EQ(got.scenarios, plan.scenarios);
    EXPECT_EQ(got.projection, plan.projection);
    EXPECT_EQ(got.replicates, c.options.replicates);
    EXPECT_EQ(got.seed, c.seed);
    EXPECT_EQ(got.quasi_thresholds, c.options.quasi_thresholds);
    EXPECT_EQ(read.batches, plan.batches());
    EXPECT_EQ(read.sets_digest, plan_digest(plan));
    ASSERT_EQ(read.study.design.lhs.has_value(), c.options.lhs_sets.has_value());
    if (const auto& lhs = read.study.design.lhs) {
      EXPECT_EQ(lhs->varied, m.design.lhs->varied);
      EXPECT_EQ(lhs->values, m.design.lhs->values);  // bit for bit
      EXPECT_EQ(lhs->sets.sets, plan.sets);
    }
    const StudyRequest request = described_request(read.study);
    EXPECT_EQ(request.values, c.options.values);
    EXPECT_EQ(request.scenario, c.options.scenario);
    EXPECT_EQ(request.design, c.options.design);
    EXPECT_EQ(request.lhs_sets, c.options.lhs_sets);
    EXPECT_EQ(request.max_agents, c.options.max_agents);
    EXPECT_EQ(request.seed, c.seed);
    EXPECT_FALSE(request.csv || request.json || request.curves || request.pooled ||
                 request.sensitivity || request.plots || request.report || request.resume);
  }
}

// The hypercube's varied inputs are as drawn: n-ini, smax and rmax among the nine, catastrophe-p
// among the scenario's, each value within its interval.
TEST(ShardPlan, TheHypercubesDrawsAreItsInputsAndValues) {
  const ShardHeader read = read_back(made(hypercube(), 4).header);
  const LhsSets& lhs = *read.study.design.lhs;
  std::vector<std::string> options;
  for (const StudyInput* input : lhs.varied) options.emplace_back(input->option);
  EXPECT_THAT(options, ::testing::UnorderedElementsAre("n-ini", "smax", "rmax", "catastrophe-p"));
  for (std::size_t p = 0; p < lhs.varied.size(); ++p) {
    ASSERT_EQ(lhs.values[p].size(), 9u);
    for (const double value : lhs.values[p]) {
      EXPECT_GE(value, options[p] == "n-ini" ? 10 : 0) << options[p];
      EXPECT_LE(value, options[p] == "n-ini" ? 40 : 1) << options[p];
    }
  }
}

std::string replaced(std::string line, const std::string& from, const std::string& to) {
  const std::size_t at = line.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) line.replace(at, from.size(), to);
  return line;
}

// A header whose study was changed is refused, naming the line: a text that no longer matches the
// digest, or a part that cannot be the study's. A header of the earlier layout, which held the
// options alone, is refused as such rather than misread.
TEST(ShardPlan, AChangedHeaderOrOneOfTheEarlierLayoutIsRefused) {
  std::string line = shard_header_line(made(grid_with_scenario(), 7).header);
  line.pop_back();
  const std::string digest = "the study in the header does not match its digest";
  const std::string not_one = "not a shard file of zentrel-study";
  const struct {
    const char* what;
    std::string line, message;
  } cases[] = {
      {"a set's text", replaced(line, "\"sets\":[[\"10\"", "\"sets\":[[\"11\""), digest},
      {"the replicates", replaced(line, "\"replicates\":3", "\"replicates\":4"), digest},
      {"the thresholds", replaced(line, "\"quasi_thresholds\":[5,20]", "\"quasi_thresholds\":[5]"),
       digest},
      {"no replicate", replaced(line, "\"replicates\":3", "\"replicates\":0"), not_one},
      {"a threshold of 0", replaced(line, "\"quasi_thresholds\":[5,", "\"quasi_thresholds\":[0,"),
       not_one},
      {"eight texts in a set", replaced(line, "\"sets\":[[\"10\",", "\"sets\":[["), not_one},
      {"no study", replaced(line, "\"study\":", "\"studies\":"), not_one},
      {"no agent", replaced(line, "\"max_agents\":123456", "\"max_agents\":0"), not_one},
      {"a projection that is not a flag",
       replaced(line, "\"projection_columns\":true", "\"projection_columns\":1"), not_one},
      {"the earlier layout",
       "{\"arguments\":[\"--n-sim\",\"500\"],\"batches\":1,\"seed\":1,\"sets_digest\":"
       "\"784cfba6ca8bd302\",\"shard\":1,\"shards\":4,\"version\":\"0.1.0\","
       "\"zentrel_study_shard\":1}",
       "a shard file of layout 1, written by an older version of zentrel-study; run its shard "
       "again with this version (layout 3)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      (void)read_shard_header(c.line, "s:1");
      ADD_FAILURE() << "read";
    } catch (const StudyInputError& error) {
      EXPECT_THAT(error.what(), HasSubstr("s:1: " + c.message));
    }
  }
}

// A hypercube header whose draws name no input, or miss a set's value, is refused.
TEST(ShardPlan, AHypercubeHeaderWithoutItsDrawsIsRefused) {
  std::string line = shard_header_line(made(hypercube(), 4).header);
  line.pop_back();
  const std::size_t values = line.find("\"values\":[[\"") + 12;
  const std::string one_value_less =
      line.substr(0, values - 1) + line.substr(line.find("\",\"", values) + 2);
  for (const std::string& bad :
       {replaced(line, "\"inputs\":[\"n-ini\"", "\"inputs\":[\"n_ini\""),
        replaced(line, "\"inputs\":[\"n-ini\"", "\"inputs\":[\"no-such\""), one_value_less,
        replaced(line, "\"values\":[[\"", "\"values\":[[\"x")}) {
    SCOPED_TRACE(bad.substr(bad.find("\"hypercube\""), 120));
    EXPECT_THROW((void)read_shard_header(bad, "s:1"), StudyInputError);
  }
}

}  // namespace
}  // namespace zentrel
