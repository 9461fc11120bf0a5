// The top of a study's report: the table of the sets' risks with the criterion on extinction
// risk and the comparison with the baseline when the study has them, the chart of every set's
// risk right under it, and the model file that reruns the study, which reads back as the study's
// model.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch/parameter_table.h"
#include "model/year_array.h"
#include "model_file/model_reader.h"
#include "plots/study_pictures.h"
#include "tests/support/embedded_model.h"
#include "tests/support/temp_dir.h"

namespace zentrel {
namespace {

using testing::download_text;
using testing::pre_text;
using testing::read_file;
using testing::TempDir;

// `runs` runs, of which `extinct` have no animal left from year `year` (from 1) on; the others
// keep 10 animals.
std::vector<int32_t> runs_of(int runs, int extinct, int year) {
  std::vector<int32_t> sizes;
  for (int r = 0; r < runs; ++r)
    for (int y = 1; y <= MAX_YEARS; ++y) sizes.push_back(r < extinct && y >= year ? 0 : 10);
  return sizes;
}

struct SetRuns {
  std::string smax;
  int runs, extinct, year;
};

class StudyReportLead : public ::testing::Test {
 protected:
  // A study over Smax, one batch per set, measured as a study measures it.
  std::string report(const std::vector<SetRuns>& sets, int64_t baseline, bool criterion) {
    plan_.seed = 77;
    plan_.baseline = baseline;
    if (criterion) plan_.criterion.generation_length = 2;
    for (const SetRuns& set : sets) {
      ParameterTexts texts = initial_parameter_texts();
      texts[Parameter::SURV_PROB] = set.smax;
      plan_.sets.push_back(texts);
    }
    options_.values[Parameter::SURV_PROB] = "0.6,0.9";
    options_.values[Parameter::N_SIM] = "10";
    options_.report = dir_.file("r.html");
    StudyPictures pictures(options_, plan_, "zentrel-study --seed 77 --smax 0.6,0.9 --n-sim 10",
                           "zentrel-study test", int64_t{1} << 20);
    for (std::size_t s = 0; s < sets.size(); ++s) {
      BatchRecord record;
      record.batch = record.set = static_cast<int64_t>(s) + 1;
      record.replicate = 1;
      record.seed = 9;
      record.texts = &plan_.sets[s];
      record.result.sizes = runs_of(sets[s].runs, sets[s].extinct, sets[s].year);
      measure_batch(plan_, false, true, record);
      pictures.batch_finished(record);
    }
    pictures.finish();
    return read_file(dir_.file("r.html"));
  }

  StudyPlan plan_;
  StudyPictureSettings options_;
  TempDir dir_;
};

std::string cells(const std::vector<std::string>& texts) {
  std::string row;
  for (const std::string& text : texts) {
    const bool number = !text.empty() &&
                        (std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-') &&
                        text != "-";
    row += (number ? "<td class=\"number\">" : "<td>") + text + "</td>";
  }
  return row;
}

TEST_F(StudyReportLead, TheCriterionOfEachSetAsWorkedByHand) {
  // G = 2: the windows end in years max(10, 6) = 10 and max(20, 10) = 20. Set 1: 6 of 10 runs
  // die out in year 5, so every risk is 0.6 and the set is CR; the Wilson interval of 6 of 10 is
  // 0.3127 to 0.8318: its low end is EN (below 0.5, above 0.2), its high end CR. Set 2: 1 of 10
  // dies out in year 50: 0 by years 10 and 20, 0.1 by year 100: VU; the low ends (0, 0, 0.0179)
  // are none, the high end of 0 of 10 (0.2775) is EN.
  const std::string html = report({{"0.6", 10, 6, 5}, {"0.9", 10, 1, 50}}, 0, true);
  EXPECT_NE(html.find("<tr>" +
                      cells({"1", "0.6", "10", "6", "0.6000", "0.3127", "0.8318", "2.00", "0.6000",
                             "0.6000", "0.6000", "CR", "CR (EN-CR)"}) +
                      "</tr>"),
            std::string::npos);
  EXPECT_NE(html.find("<tr>" +
                      cells({"2", "0.9", "10", "1", "0.1000", "0.0179", "0.4042", "2.00", "0.0000",
                             "0.0000", "0.1000", "VU", "VU (none-EN)"}) +
                      "</tr>"),
            std::string::npos);
  EXPECT_NE(html.find("category of the extinction risk criterion"), std::string::npos);
}

TEST_F(StudyReportLead, WithoutTheCriterionNoColumnOfIt) {
  const std::string html = report({{"0.6", 10, 6, 5}, {"0.9", 10, 1, 50}}, 0, false);
  EXPECT_EQ(html.find("category of the extinction risk criterion"), std::string::npos);
  EXPECT_NE(
      html.find("<tr>" + cells({"1", "0.6", "10", "6", "0.6000", "0.3127", "0.8318"}) + "</tr>"),
      std::string::npos);
}

TEST_F(StudyReportLead, TheBaselinesComparisonIsInTheSameTable) {
  // Set 2 against set 1: 10 of 10 against 5 of 10 extinct, a difference of 0.5 and a ratio of 2.
  const std::string html = report({{"0.6", 10, 5, 5}, {"0.9", 10, 10, 5}}, 1, false);
  const std::size_t table = html.find("<h2>Each set against set 1, the baseline</h2>");
  ASSERT_NE(table, std::string::npos);
  EXPECT_EQ(html.find("<h2>"), table);
  EXPECT_NE(html.find("<tr>" + cells({"1", "0.6", "10", "5", "0.5000", "0.2366", "0.7634"}) +
                      "<td>baseline</td>"),
            std::string::npos);
  EXPECT_NE(html.find(cells({"2", "0.9", "10", "10", "1.0000", "0.7225", "1.0000", "0.5000"})),
            std::string::npos);
  EXPECT_NE(html.find("<td class=\"number\">2.000</td>"), std::string::npos);
}

TEST_F(StudyReportLead, TheChartOfEveryRiskComesRightUnderTheTable) {
  const std::string html = report({{"0.6", 10, 6, 5}, {"0.9", 10, 1, 50}}, 0, false);
  const std::size_t table = html.find("</table>");
  const std::size_t figure = html.find("<figure>");
  ASSERT_NE(figure, std::string::npos);
  EXPECT_EQ(html.find("<", table + 9), figure);
  const std::string chart = html.substr(figure, html.find("</figure>") - figure);
  EXPECT_NE(chart.find("Extinction risk in 100 years of each set, 95% intervals"),
            std::string::npos);
  // Smax alone varies and is a number: the sets stand at their values of it.
  EXPECT_NE(chart.find("Smax"), std::string::npos);
  EXPECT_LT(figure, html.find("<h2>The model</h2>"));
}

TEST_F(StudyReportLead, TheModelFileReadsBackAsTheStudysModel) {
  const std::string html = report({{"0.6", 10, 6, 5}, {"0.9", 10, 1, 50}}, 0, false);
  const std::string shown = pre_text(html);
  EXPECT_EQ(download_text(html, "study.zentrel.toml"), shown);
  EXPECT_LT(html.find("<h2>The model</h2>"), html.find("<pre>"));
  const auto reading = read_model_text(shown, "study.zentrel.toml");
  ASSERT_TRUE(std::holds_alternative<ModelTexts>(reading)) << std::get<std::string>(reading);
  const ModelTexts& model = std::get<ModelTexts>(reading);
  // The options as given, every other input at its default, and the study's seed.
  for (std::size_t i = 0; i < kInputCount; ++i) {
    const InputDescription& input = kInputs[i];
    std::string expected(input.default_text);
    if (input.parameter == Parameter::SURV_PROB) expected = "0.6,0.9";
    if (input.parameter == Parameter::N_SIM) expected = "10";
    EXPECT_EQ(model.inputs[i].value_or("(none)"), expected) << input.option;
  }
  EXPECT_EQ(model.seed, std::optional<std::string>("77"));
}

}  // namespace
}  // namespace zentrel
