// The batch's and the search's reports carry their model file: shown on the page and offered for
// download, the same bytes, which read back as the model of the command's inputs and seed.

#include <gtest/gtest.h>

#include <string>

#include "batch/parameter_table.h"
#include "batch/scenario_line.h"
#include "model_file/model_reader.h"
#include "plots/batch_pictures.h"
#include "plots/mvp_page.h"
#include "plots/report_model.h"
#include "tests/support/embedded_model.h"
#include "tests/support/temp_dir.h"

namespace zentrel {
namespace {

using testing::download_text;
using testing::pre_text;

// Takes the model text from the page's pre element, checks that the download holds the same, and
// parses it. A text that does not parse fails the test here and gives back an empty ModelTexts, so
// the caller's comparisons still run instead of std::get throwing.
ModelTexts read_back(const std::string& html, const std::string& name) {
  const std::string shown = pre_text(html);
  EXPECT_EQ(download_text(html, name), shown);
  auto reading = read_model_text(shown, name);
  // The message after << is evaluated only when the check fails, which is when the variant holds
  // the error string; on success that std::get would throw.
  EXPECT_TRUE(std::holds_alternative<ModelTexts>(reading)) << std::get<std::string>(reading);
  return std::holds_alternative<ModelTexts>(reading) ? std::get<ModelTexts>(reading) : ModelTexts{};
}

// Gives kInputCount, one past the last entry, when nothing matches, so callers must ask for a
// parameter that is in kInputs.
std::size_t index_of(Parameter parameter) {
  for (std::size_t i = 0; i < kInputCount; ++i)
    if (kInputs[i].parameter == parameter) return i;
  return kInputCount;
}

TEST(ReportModel, ABatchReportCarriesTheModelAsGiven) {
  testing::TempDir dir;
  BatchPictureRequest request;
  request.report = dir.file("r.html");
  request.command = "zentrel-batch --smax 0.85 --seed 3";
  request.seed = 3;
  request.texts = initial_parameter_texts();
  request.texts[Parameter::SURV_PROB] = "0.85";
  request.version = "zentrel-batch test";
  // The survival probability and the seed are set here to the same values as in the request's own
  // texts and seed, so both describe one run.
  request.model.inputs[index_of(Parameter::SURV_PROB)] = "0.85";
  request.model.seed = "3";
  make_batch_pictures(request, {});
  const ModelTexts model = read_back(testing::read_file(dir.file("r.html")), "batch.zentrel.toml");
  // Only one input was set in the request's model, yet each other one must read back as its
  // default text. "(none)" stands in for an input the file left out, so a missing one shows up as
  // a mismatch.
  for (std::size_t i = 0; i < kInputCount; ++i)
    EXPECT_EQ(model.inputs[i].value_or("(none)"), kInputs[i].parameter == Parameter::SURV_PROB
                                                      ? "0.85"
                                                      : std::string(kInputs[i].default_text))
        << kInputs[i].option;
  EXPECT_EQ(model.seed, std::optional<std::string>("3"));
}

TEST(ReportModel, ASearchReportCarriesItsModel) {
  MvpPageRequest request;
  request.seed = 12;
  request.texts = initial_parameter_texts();
  request.texts[Parameter::N_SIM] = "50";
  request.texts[Parameter::REP_PROB] = "0.7";
  request.scenario = off_scenario_texts();
  request.risk_text = "0.05";
  // The page is rendered in memory from an empty result: the model must come from the request
  // alone, with the numeric seed 12 turned into the text "12".
  const std::string html = report_html(mvp_report_page(MvpResult{}, request));
  const ModelTexts model = read_back(html, "mvp.zentrel.toml");
  EXPECT_EQ(model.inputs[index_of(Parameter::N_SIM)], std::optional<std::string>("50"));
  EXPECT_EQ(model.inputs[index_of(Parameter::REP_PROB)], std::optional<std::string>("0.7"));
  EXPECT_EQ(model.seed, std::optional<std::string>("12"));
}

// Overload that searches by column name, which is how this test addresses the scenario inputs; the
// result for no match is the same kInputCount.
std::size_t index_of(std::string_view column) {
  for (std::size_t i = 0; i < kInputCount; ++i)
    if (kInputs[i].column == column) return i;
  return kInputCount;
}

TEST(ReportModel, OnlyTheForcesThatActKeepTheirValues) {
  // Catastrophes act; a harvest of two females in no year does nothing, and so is left out.
  ScenarioTexts texts = off_scenario_texts();
  // A column that is not in kScenario changes nothing and raises no error, so the names passed
  // below must be spelled exactly.
  const auto set = [&texts](std::string_view column, const char* text) {
    for (const InputDescription& input : kScenario)
      if (input.column == column) texts[scenario_index(input)] = text;
  };
  set("catastrophe_p", "0.1");
  set("catastrophe_s", "0.5");
  set("harvest_females", "2");
  ScenarioSettings settings;
  // The texts have to be read into settings first, since which forces act is worked out from the
  // settings. A returned value would be a problem with the texts.
  ASSERT_FALSE(read_scenario_texts(settings, texts).has_value());
  const ModelTexts model =
      report_model(initial_parameter_texts(), texts, acting_scenario_parameters(settings), "1");
  EXPECT_EQ(model.inputs[index_of("catastrophe_p")], std::optional<std::string>("0.1"));
  EXPECT_EQ(model.inputs[index_of("catastrophe_s")], std::optional<std::string>("0.5"));
  // Typed as "2" but written as "0".
  EXPECT_EQ(model.inputs[index_of("harvest_females")], std::optional<std::string>("0"));
  EXPECT_EQ(model.seed, std::optional<std::string>("1"));
}

TEST(ReportModel, TheShownTextIsEscaped) {
  // A text with markup in it stays text: the page holds no tag the model file wrote.
  ReportPage page;
  page.model_file = "a = \"<b>&'\"\n";
  page.model_file_name = "x.toml";
  const std::string html = report_html(page);
  EXPECT_NE(html.find("<pre>a = &quot;&lt;b&gt;&amp;&#39;&quot;\n</pre>"), std::string::npos);
  EXPECT_EQ(html.find("<b>"), std::string::npos);
  // pre_text undoes the escapes, so the comparison is with the raw text: the escaping changes how
  // the page is written, not what the reader gets.
  EXPECT_EQ(pre_text(html), page.model_file);
  EXPECT_EQ(download_text(html, "x.toml"), page.model_file);
}

}  // namespace
}  // namespace zentrel
