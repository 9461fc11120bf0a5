// A study's report from batches made by hand: each set's risk in a sentence with the numbers
// worked out by hand, the model before the parameters, and every measure of the rows.

#include <gtest/gtest.h>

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

// `runs` runs of `extinct` die out at once (size 0 every year), the others stay at 10 animals.
std::vector<int32_t> runs_of(int runs, int extinct) {
  std::vector<int32_t> sizes;
  for (int r = 0; r < runs; ++r) sizes.insert(sizes.end(), MAX_YEARS, r < extinct ? 0 : 10);
  return sizes;
}

class HandMadeStudy : public ::testing::Test {
 protected:
  HandMadeStudy() {
    for (const char* smax : {"0.9", "0.95"}) {
      ParameterTexts texts = initial_parameter_texts();
      texts[Parameter::SURV_PROB] = smax;
      plan_.sets.push_back(texts);
    }
    plan_.seed = 21;
    options_.values[Parameter::SURV_PROB] = "0.9,0.95";
    options_.report = dir_.file("r.html");
  }

  std::string report(const std::vector<std::vector<int32_t>>& sets) {
    StudyPictures pictures(options_, plan_, "zentrel-study --seed 21 --smax 0.9,0.95",
                           "zentrel-study test", int64_t{1} << 20);
    for (std::size_t s = 0; s < sets.size(); ++s) {
      BatchRecord record;
      record.batch = record.set = static_cast<int64_t>(s) + 1;
      record.replicate = 1;
      record.seed = 7;
      record.texts = &plan_.sets[s];
      record.result.sizes = sets[s];
      record.measures = measure_runs(sets[s], plan_.quasi_thresholds);
      pictures.batch_finished(record);
    }
    pictures.finish();
    return read_file(dir_.file("r.html"));
  }

  TempDir dir_;
  StudyPlan plan_;
  StudyPictureSettings options_;
};

TEST_F(HandMadeStudy, StatesEachSetsRiskInASentence) {
  const std::string html = report({runs_of(300, 37), runs_of(20, 1)});
  // 37 of 300: Wilson's centre (p + z²/2n) / (1 + z²/n) = 0.1281, half width 0.0373.
  EXPECT_NE(html.find("<p>Set 1 (--smax 0.9): 37 of 300 runs died out within 100 years: a risk "
                      "of 12.3% (Wilson 95% interval 9.1% to 16.5%).</p>"),
            std::string::npos);
  // 1 of 20: centre 0.1225, half width 0.1137.
  EXPECT_NE(html.find("<p>Set 2 (--smax 0.95): 1 of 20 runs died out within 100 years: a risk of "
                      "5.0% (Wilson 95% interval 0.9% to 23.6%).</p>"),
            std::string::npos);
}

TEST_F(HandMadeStudy, TheModelComesBeforeTheParametersItExplains) {
  const std::string html = report({runs_of(10, 1), runs_of(10, 2)});
  const auto model = html.find("<h2>The model</h2>");
  ASSERT_NE(model, std::string::npos);
  EXPECT_LT(model, html.find("<h2>Parameters as typed</h2>"));
  EXPECT_NE(html.find("<tr><th>Smax, maximum survival probability (--smax)</th><td><code>"
                      "0.9,0.95</code>"),
            std::string::npos);
}

TEST_F(HandMadeStudy, CarriesEveryMeasureUnderItsHeading) {
  const std::string html = report({runs_of(300, 37), runs_of(20, 1)});
  // Quasi-extinction below 10: only the runs that die out ever fall below 10, 37 of 300.
  EXPECT_NE(html.find("<tr><td>P(quasi-extinction, below 10)</td><td class=\"number\">0.1233</td>"
                      "<td class=\"number\">0.05</td></tr>"),
            std::string::npos);
  EXPECT_NE(html.find("<th>measure</th><th>set 1</th><th>set 2</th>"), std::string::npos);
}

}  // namespace
}  // namespace zentrel
