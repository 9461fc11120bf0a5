// The report page explains itself: the model in words, each parameter named with its option,
// the results in sentences, and commands that wrap only between their options.

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "batch/parameter_table.h"
#include "plots/model_text.h"
#include "plots/report_page.h"

namespace zentrel {
namespace {

// The page shared by the tests below: every parameter at its default text, one finding, and one
// table with a replay line. The quoted '0.9 x' is there because its space must not count as a
// place to break the line.
ReportPage plain_page() {
  ReportPage page;
  page.title = "Zentrel batch report";
  page.version = "zentrel-batch 1.0";
  page.command = "zentrel-batch --seed 5 --alpha-r 0.0001 --quiet";
  page.seed = "5";
  for (const InputDescription& parameter : kParameters)
    page.parameters.emplace_back(parameter_label(parameter), std::string(parameter.default_text));
  page.findings = {"This batch: 37 of 300 runs died out within 100 years."};
  ReportTable table;
  table.caption = "Summary";
  table.header = {"runs"};
  table.rows = {{"300"}};
  table.replay = {"replay: zentrel-batch --n-ini 30 --alpha-r 0.0001 --rmax '0.9 x'"};
  page.tables = {table};
  return page;
}

TEST(ReportPage, StatesTheModel) {
  const std::string html = report_html(plain_page());
  // The texts are searched as bytes of the HTML, so the multiplication sign must appear as itself
  // and not as an entity.
  for (const char* text : {"<h2>The model</h2>", "R(N) = Rmax / (1 + alphaR × N^betaR)",
                           "S(N) = Smax / (1 + alphaS × N^betaS)", "mature female (age 3 or more)",
                           "at least two agents live and a mature male survived the previous year",
                           "older than the maximum age", "whole age drawn evenly from 0 to 9",
                           "starts immature, whatever its age", "no agent is alive after year 100",
                           "strictly below T", "year 0, does not count"})
    EXPECT_NE(html.find(text), std::string::npos) << text;
  // Before the parameters it explains.
  EXPECT_LT(html.find("The model"), html.find("Parameters as typed"));
}

// One expected label. The name becomes the suffix of the test's name, where googletest takes only
// letters, digits and underscores, hence n_ini and not --n-ini.
struct LabelCase {
  const char* name;
  Parameter parameter;
  const char* label;
};

const LabelCase kLabels[] = {
    {"n_ini", Parameter::N_INI, "N_INI, initial population size (--n-ini)"},
    {"max_age", Parameter::MAX_AGE, "MAX_AGE, maximum age (--max-age)"},
    {"smax", Parameter::SURV_PROB, "Smax, maximum survival probability (--smax)"},
    {"alpha_s", Parameter::ALPHAS, "alphaS, how strongly density lowers survival (--alpha-s)"},
    {"beta_r", Parameter::BETAR,
     "betaR, how sharply reproduction falls as the population grows (--beta-r)"},
    {"n_sim", Parameter::N_SIM, "runs, number of simulations (--n-sim)"},
};

class ParameterLabel : public ::testing::TestWithParam<LabelCase> {};

// The wording is pinned against the literal in the table first. plain_page builds its labels with
// the same parameter_label, so the search in the page then shows only that a label reaches a row
// heading unchanged.
TEST_P(ParameterLabel, NamesTheParameterInWordsWithItsOption) {
  const std::string label = parameter_label(describe(GetParam().parameter));
  EXPECT_EQ(label, GetParam().label);
  // On the page, in the parameters' table and in the model's list.
  const std::string html = report_html(plain_page());
  EXPECT_NE(html.find("<tr><th>" + label + "</th>"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Parameters, ParameterLabel, ::testing::ValuesIn(kLabels),
                         [](const auto& info) { return std::string(info.param.name); });

// The key is the option without its leading dashes. "catastrophe-p" belongs to a scenario
// parameter and gets its words; "replicates" does not and passes through as it is. The value is
// untouched in both cases.
TEST(ScenarioRowLabel, NamesAScenarioParameterInWordsWithItsOption) {
  using Row = std::pair<std::string, std::string>;
  EXPECT_EQ(scenario_row_label({"catastrophe-p", "0.1"}),
            Row("probability of a catastrophe in a year (--catastrophe-p)", "0.1"));
  EXPECT_EQ(scenario_row_label({"replicates", "3"}), Row("replicates", "3"));
}

TEST(ReportPage, GivesTheFindingsInSentences) {
  const std::string html = report_html(plain_page());
  EXPECT_NE(html.find("<p>This batch: 37 of 300 runs died out within 100 years.</p>"),
            std::string::npos);
}

// The opening tag around each unbreakable piece. As a plain pointer it needs a std::string beside
// it before + can join it to a literal.
constexpr const char* kNowrap = "<span style=\"white-space:nowrap\">";

// Shows each way a piece can end: the program's name stands alone, --alpha-r takes the value after
// it, --quiet is followed by another option and so takes none, and the quoted '0.9 x' stays whole
// despite its space. The last word follows a finished pair, so it gets a span of its own, with its
// markup escaped.
TEST(CommandHtml, KeepsEachOptionWithItsValue) {
  EXPECT_EQ(command_html("zentrel-batch --alpha-r 0.0001 --quiet --rmax '0.9 x' <b>"),
            std::string(kNowrap) + "zentrel-batch</span> " + kNowrap + "--alpha-r 0.0001</span> " +
                kNowrap + "--quiet</span> " + kNowrap + "--rmax &#39;0.9 x&#39;</span> " + kNowrap +
                "&lt;b&gt;</span>");
}

TEST(ReportPage, ReplayAndCommandLinesBreakOnlyBetweenOptions) {
  const std::string html = report_html(plain_page());
  for (const char* pair : {"--alpha-r 0.0001", "--n-ini 30", "--rmax &#39;0.9 x&#39;"})
    EXPECT_NE(html.find(kNowrap + std::string(pair) + "</span>"), std::string::npos) << pair;
  // No rule of the page breaks inside a word.
  EXPECT_EQ(html.find("break-all"), std::string::npos);
  // Every space of a replay line lies between two unbreakable spans.
  const std::size_t start = html.find("<tr class=\"replay\"><td colspan=\"1\">");
  ASSERT_NE(start, std::string::npos);
  // The cut stops before the closing tags, which is why the expected line below has none.
  std::string line = html.substr(start, html.find("</td></tr>", start) - start);
  // Each span collapses to one S. The pattern may stop at the first < because the text inside a
  // span is escaped and holds none.
  line =
      std::regex_replace(line, std::regex("<span style=\"white-space:nowrap\">[^<]*</span>"), "S");
  // The five are "replay:", "zentrel-batch", "--n-ini 30", "--alpha-r 0.0001" and the --rmax pair.
  // A space inside a value that was left outside its span would leave extra text here and fail the
  // comparison.
  EXPECT_EQ(line, "<tr class=\"replay\"><td colspan=\"1\">S S S S S");
}

}  // namespace
}  // namespace zentrel
