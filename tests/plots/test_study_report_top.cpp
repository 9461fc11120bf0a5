// A study's report opens on its answer: each set's risk with its interval, then a Latin
// hypercube's ranking, then the charts; with many sets the sentences and the per-batch tables are
// folded away, so the page's top stays short. Legends show drawn values rounded.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "batch/parameter_table.h"
#include "model/year_array.h"
#include "plots/study_pictures.h"
#include "study/measures.h"
#include "tests/support/temp_dir.h"

namespace zentrel {
namespace {

using testing::read_file;
using testing::TempDir;

// `runs` runs of `extinct` die out at once, the others stay at 10 animals.
std::vector<int32_t> runs_of(int runs, int extinct) {
  std::vector<int32_t> sizes;
  for (int r = 0; r < runs; ++r) sizes.insert(sizes.end(), MAX_YEARS, r < extinct ? 0 : 10);
  return sizes;
}

// Set s (from 0) of a hypercube over Smax: a drawn value of 16 digits.
std::string drawn_smax(std::size_t s) {
  char text[32];
  std::snprintf(text, sizeof text, "0.%03zu4567890123456", 500 + s);
  return text;
}

std::size_t count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class StudyReportTop : public ::testing::Test {
 protected:
  std::string report(std::size_t sets, bool ranked) {
    StudyPlan plan;
    for (std::size_t s = 0; s < sets; ++s) {
      ParameterTexts texts = initial_parameter_texts();
      texts[Parameter::SURV_PROB] = drawn_smax(s);
      plan.sets.push_back(texts);
    }
    plan.seed = 5;
    StudyPictureSettings options;
    options.values[Parameter::SURV_PROB] = "0.5..0.8";
    options.report = dir_.file("r.html");
    StudyPictures pictures(options, plan, "zentrel-study --seed 5 --smax 0.5..0.8",
                           "zentrel-study test", int64_t{1} << 20);
    // Set s: s % 5 of 4 runs die out (4 of 4 where s % 5 is 4).
    for (std::size_t s = 0; s < sets; ++s) {
      const std::vector<int32_t> sizes =
          runs_of(4, static_cast<int>(std::min<std::size_t>(s % 5, 4)));
      BatchRecord record;
      record.batch = record.set = static_cast<int64_t>(s) + 1;
      record.replicate = 1;
      record.seed = 9;
      record.texts = &plan.sets[s];
      record.result.sizes = sizes;
      record.measures = measure_runs(sizes, plan.quasi_thresholds);
      pictures.batch_finished(record);
    }
    if (ranked)
      pictures.add_ranking(
          {{"smax", "p_extinct", -0.8123, 0.0000123, 1},
           {"smax", "final_mean", 0.25, 0.5, 1},
           {"smax", "min_abundance_mean", std::nullopt, std::nullopt, std::nullopt}},
          {{"p_extinct", 0, 40, 200, true}, {"final_mean", 10, 150, 200, true}});
    pictures.finish();
    return read_file(dir_.file("r.html"));
  }

  TempDir dir_;
};

TEST_F(StudyReportTop, AHypercubeOpensOnItsRisksAndRanking) {
  const std::string html = report(200, true);
  const std::size_t risks = html.find("<h2>The risk of extinction of each set</h2>");
  const std::size_t ranking = html.find("<h2>The ranking of the varied parameters</h2>");
  const std::size_t risk_chart = html.find("<svg");
  const std::size_t charts = html.find("<h2>Charts</h2>");
  const std::size_t model = html.find("<h2>The model</h2>");
  const std::size_t folded = html.find("<details>");
  ASSERT_NE(risks, std::string::npos);
  ASSERT_NE(ranking, std::string::npos);
  ASSERT_NE(charts, std::string::npos);
  ASSERT_NE(folded, std::string::npos);
  // The chart of every set's risk right under their table, before the ranking.
  EXPECT_LT(risks, risk_chart);
  EXPECT_LT(risk_chart, ranking);
  EXPECT_LT(ranking, charts);
  EXPECT_LT(charts, model);
  EXPECT_LT(model, html.find("<h2>Parameters as typed</h2>"));
  // The one chart of every set (the sweep over Smax) is the first thing folded.
  EXPECT_NE(html.find("<details>\n<summary>The probability of extinction after year 100 of each "
                      "set.</summary>\n<figure>"),
            std::string::npos);
  EXPECT_LT(folded, 200u * 1024) << "the page's top holds " << folded << " bytes";
  // The ranking's row: PRCC to three decimals, a small p-value with its first digits, the rank
  // and the share of the sets at the measure's most common value (40 of 200).
  EXPECT_NE(html.find("<tr><td>smax</td><td>p_extinct</td><td class=\"number\">-0.812</td>"
                      "<td class=\"number\">1.23e-05</td><td class=\"number\">1</td>"
                      "<td class=\"number\">0.200</td></tr>"),
            std::string::npos);
  EXPECT_NE(html.find("<tr><td>smax</td><td>min_abundance_mean</td><td>-</td><td>-</td><td>-</td>"),
            std::string::npos);
  // Set 3 (from 1): 2 of 4 runs died out. Wilson: centre (0.5 + 0.4802) / 1.9604 = 0.5, half
  // width 1.96 sqrt(0.0625 + 0.0600) / 1.9604 = 0.3500.
  EXPECT_NE(html.find("<tr><td class=\"number\">3</td><td class=\"number\">" + drawn_smax(2) +
                      "</td><td class=\"number\">4</td><td class=\"number\">2</td><td "
                      "class=\"number\">0.5000</td><td class=\"number\">0.1500</td><td "
                      "class=\"number\">0.8500</td></tr>"),
            std::string::npos);
  // Folded: the 200 sentences, the batches' table and each block of measures, each said.
  EXPECT_NE(html.find("<details>\n<summary>200 sentences, one per set</summary>"),
            std::string::npos);
  EXPECT_NE(html.find("<summary>Main measures, a row per batch: 200 rows</summary>"),
            std::string::npos);
  EXPECT_EQ(count(html, "<details>"), count(html, "</details>"));
  EXPECT_EQ(count(html, "<details>"), count(html, "<summary>"));
  // Every set's sentence is still on the page, after the fold.
  EXPECT_GT(html.find("<p>Set 200 (--smax "), html.find("<summary>200 sentences"));
}

TEST_F(StudyReportTop, LegendsShowDrawnValuesRounded) {
  const std::string html = report(200, true);
  const std::size_t start = html.find("<svg");
  const std::string charts = html.substr(start, html.find("<h2>The model</h2>") - start);
  // The sets drawn are of the lowest, middle and highest risk: each Smax in four digits.
  EXPECT_NE(charts.find("(lowest final risk of 200 sets)"), std::string::npos);
  EXPECT_GE(count(charts, "smax 0."), 3u);
  for (std::size_t at = charts.find("smax 0."); at != std::string::npos;
       at = charts.find("smax 0.", at + 1)) {
    const std::string digits = charts.substr(at + 7, 5);
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(digits[3])) &&
                !std::isdigit(static_cast<unsigned char>(digits[4])))
        << charts.substr(at, 30);
  }
  EXPECT_EQ(charts.find("4567890123456"), std::string::npos);
}

TEST_F(StudyReportTop, AFewSetsAreNotFolded) {
  const std::string html = report(20, false);
  // The one block folded is the model file's.
  EXPECT_EQ(html.find("<details>"), html.find("<details>\n<summary>The model file"));
  EXPECT_EQ(count(html, "<details>"), 1u);
  EXPECT_EQ(html.find("The ranking of the varied parameters"), std::string::npos);
  EXPECT_LT(html.find("<h2>The risk of extinction of each set</h2>"), html.find("<svg"));
  EXPECT_NE(html.find("<p>Set 20 (--smax "), std::string::npos);
}

}  // namespace
}  // namespace zentrel
