// The criterion's section of zentrel-batch's summary and its words under a search's candidate:
// every column in a study row's order, "none" for a window not counted, and the reason.

#include "study_output/batch_summary_criterion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentrel {
namespace {

// 6 of 20 runs extinct in year 5, G = 3: 0.3 in every window, EN (VU-CR).
CriterionMeasures six_of_twenty() {
  return criterion_measures(std::vector<int32_t>(6, 5), 20, 3.0);
}

TEST(CriterionSummary, ListsEveryColumnInTheRowsOrder) {
  BatchReport report;
  report.criterion = six_of_twenty();
  const std::string text = criterion_summary_text(report);
  const std::vector<std::string> labels = {
      "generation_length",  "p_extinct_3g",        "p_extinct_3g_low",  "p_extinct_3g_high",
      "p_extinct_5g",       "p_extinct_5g_low",    "p_extinct_5g_high", "p_extinct_100y",
      "p_extinct_100y_low", "p_extinct_100y_high", "criterion_e",       "criterion_e_range"};
  const std::string lines = "\n" + text;
  std::size_t after = 0;
  for (const std::string& label : labels) {
    const std::size_t found = lines.find("\n" + label + " ");
    ASSERT_NE(found, std::string::npos) << label;
    EXPECT_GE(found, after) << label;
    after = found + 1;
  }
  EXPECT_NE(text.find("generation_length         3\n"), std::string::npos) << text;
  EXPECT_NE(text.find("p_extinct_5g              0.3\n"), std::string::npos) << text;
  EXPECT_NE(text.find("criterion_e               EN\n"), std::string::npos) << text;
  EXPECT_NE(text.find("criterion_e_range         EN (VU-CR)\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("criterion note"), std::string::npos) << text;
}

TEST(CriterionSummary, SaysNoneAndWhyForAWindowPastTheYears) {
  BatchReport report;
  report.criterion = criterion_measures(std::vector<int32_t>(3, 50), 10, 25.0);
  const std::string text = criterion_summary_text(report);
  EXPECT_NE(text.find("p_extinct_5g              none\n"), std::string::npos) << text;
  // The category "none" is a category; one not known is "unknown".
  EXPECT_NE(text.find("criterion_e               unknown\n"), std::string::npos) << text;
  EXPECT_NE(text.find("criterion note            five generations end in year 125, past the "
                      "runs' 100 years\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(criterion_summary_text(BatchReport{}), "");
}

TEST(CriterionSummary, WordsUnderACandidateGiveTheRangeTheRisksAndG) {
  EXPECT_EQ(criterion_words(six_of_twenty()),
            "EN (VU-CR): p_extinct_3g 0.3, p_extinct_5g 0.3, p_extinct_100y 0.3, G 3");
  EXPECT_EQ(criterion_words(criterion_measures(std::vector<int32_t>(3, 50), 10, 25.0)),
            "unknown: p_extinct_3g 0.3, p_extinct_5g none, p_extinct_100y 0.3, G 25 (five "
            "generations end in year 125, past the runs' 100 years)");
}

}  // namespace
}  // namespace zentrel
