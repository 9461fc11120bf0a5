// The mvp report page's words and numbers agree: an answer whose sequence lies wholly below the
// risk never shows a high end printed at the risk, and the failing candidate below it never a low
// end printed at it, in the sentences (percent) and in the candidates' table (4 decimals).

#include "plots/mvp_page.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>

#include "batch/parameter_texts.h"

namespace zentrel {
namespace {

Candidate candidate(int32_t n_ini, int64_t runs, int64_t extinct, Verdict verdict) {
  Candidate c;
  c.n_ini = n_ini;
  c.runs = runs;
  c.extinct_runs = extinct;
  c.verdict = verdict;
  c.block_seeds = {7u};
  return c;
}

// The two percentages of "confidence sequence A% to B%" in `sentence`.
std::pair<double, double> percent_ends(const std::string& sentence) {
  static const std::regex ends("confidence sequence ([0-9.]+)% to ([0-9.]+)%");
  std::smatch match;
  EXPECT_TRUE(std::regex_search(sentence, match, ends)) << sentence;
  if (match.size() < 3) return {0, 0};
  return {std::strtod(match[1].str().c_str(), nullptr) / 100,
          std::strtod(match[2].str().c_str(), nullptr) / 100};
}

TEST(MvpPage, EndsBesideTheRiskPrintOnTheirSide) {
  const double risk = 0.05;
  MvpPageRequest request;
  request.texts = initial_parameter_texts();
  request.risk_text = "0.05";
  request.risk = risk;
  int more_digits = 0;
  for (int64_t runs = 500; runs <= 50'000; runs += 500) {
    // The last count the sequence finds below the risk, and the first it finds above.
    auto meets = static_cast<int64_t>(risk * static_cast<double>(runs));
    while (sequential_verdict(meets, runs, risk) != Verdict::Meets) --meets;
    auto fails = meets + 1;
    while (sequential_verdict(fails, runs, risk) != Verdict::Fails) ++fails;
    MvpResult result;
    result.candidates = {candidate(1, runs, fails, Verdict::Fails),
                         candidate(2, runs, meets, Verdict::Meets)};
    result.mvp = 2;

    const std::vector<std::string> findings = mvp_findings(result, request);
    ASSERT_GE(findings.size(), 3u);
    EXPECT_LT(percent_ends(findings[1]).second, risk) << findings[1];
    EXPECT_GT(percent_ends(findings[2]).first, risk) << findings[2];
    more_digits +=
        std::regex_search(findings[1] + findings[2], std::regex("\\.[0-9]{2,}%")) ? 1 : 0;

    const ReportPage page = mvp_report_page(result, request);
    ASSERT_EQ(page.tables.size(), 1u);
    const auto& rows = page.tables.front().rows;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_GT(std::strtod(rows[0][5].c_str(), nullptr), risk) << rows[0][5];
    EXPECT_LT(std::strtod(rows[1][6].c_str(), nullptr), risk) << rows[1][6];
  }
  // Some of these ends lie within a rounding of the risk: the rule was needed.
  EXPECT_GT(more_digits, 0);
}

}  // namespace
}  // namespace zentrel
