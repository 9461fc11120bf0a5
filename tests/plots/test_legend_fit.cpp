// Every kind of chart, laid out as it is drawn, shows each legend entry whole: its full label
// among the chart's texts, and every text of the chart (legend, axes, caption) inside the
// picture, none shortened with an ellipsis.

#include <gtest/gtest.h>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QLegend>
#include <QLegendMarker>

#include <cmath>
#include <functional>

#include "model/year_array.h"
#include "plots/run_curves.h"
#include "tests/support/chart_pixels.h"

namespace zentrel {
namespace {

using testing::LaidOutChart;

RiskLine risk_line_of(const std::string& label, double end) {
  RiskLine line{label, {}, {}, {}};
  for (int y = 0; y <= 100; ++y) {
    line.risk.push_back(end * y / 100.0);
    line.low.push_back(std::max(0.0, end * y / 100.0 - 0.05));
    line.high.push_back(std::min(1.0, end * y / 100.0 + 0.05));
  }
  return line;
}

const ChartCaption kCaption{"99", "zentrel-study --seed 99 --design lhs --smax 0.5..0.99"};

// The labels a Latin hypercube of 200 sets over four inputs gives the risk chart.
RiskChartInput hypercube_risk() {
  const std::string inputs = ": smax 0.8235, n_ini 137, rmax 1.043, alpha_r 0.0004513";
  return {{risk_line_of("set 17" + inputs + " (lowest final risk of 200 sets)", 0.1),
           risk_line_of("set 104" + inputs + " (middle final risk of 200 sets)", 0.5),
           risk_line_of("set 188" + inputs + " (highest final risk of 200 sets)", 0.9)},
          kCaption,
          {{"harvest years", {30, 40, 50}}, {"supplement years", {60}}}};
}

// Six varied inputs: too long for one line even with drawn values rounded.
RiskChartInput many_inputs_risk() {
  const std::string inputs =
      ": smax 0.8235, n_ini 137, rmax 1.043, alpha_r 0.0004513, beta_r 1.25, sd_env 0.1523";
  return {{risk_line_of("set 17" + inputs + " (lowest final risk of 200 sets)", 0.1),
           risk_line_of("set 104" + inputs + " (middle final risk of 200 sets)", 0.5),
           risk_line_of("set 188" + inputs + " (highest final risk of 200 sets)", 0.9)},
          kCaption};
}

RiskChartInput few_sets_risk() {
  return {{risk_line_of("set 1: smax 0.9", 0.8), risk_line_of("set 2: smax 0.95", 0.2)}, kCaption};
}

SweepChartInput two_line_sweep() {
  SweepChartInput sweep{"smax", "Smax, maximum survival probability", {}, kCaption};
  for (const char* label : {"n_ini 10", "n_ini 1000"})
    sweep.lines.push_back({label, {{0.5, 0.9, 0.8, 1}, {0.9, 0.2, 0.1, 0.3}}});
  return sweep;
}

TornadoChartInput ranking() {
  return {{{"smax", "p_extinct", -0.8},
           {"n_ini", "p_extinct", -0.3},
           {"smax", "final_mean", 0.7},
           {"n_ini", "final_mean", 0.2}},
          kCaption};
}

// Every set of a 200-set hypercube by its number, and three by their value of Smax.
SetRiskChartInput set_risks(bool by_set) {
  SetRiskChartInput input{
      by_set ? "set" : "Smax, maximum survival probability", by_set, {}, kCaption};
  const int sets = by_set ? 200 : 3;
  for (int s = 1; s <= sets; ++s)
    input.points.push_back(
        {by_set ? s : 0.5 + 0.2 * (s - 1), s / 200.0, s / 400.0, std::min(1.0, s / 100.0)});
  return input;
}

// Gene diversity falling as drift takes it, in sets labelled by a hypercube's inputs or briefly.
DiversityChartInput diversity(const std::vector<std::string>& labels) {
  DiversityChartInput input{{}, kCaption};
  for (std::size_t i = 0; i < labels.size(); ++i) {
    DiversityLine line{labels[i], {}};
    for (int y = 0; y <= 100; ++y) line.diversity.push_back(0.99 * std::pow(0.99 - 0.005 * i, y));
    input.lines.push_back(std::move(line));
  }
  return input;
}
const std::vector<std::string> kLongDiversityLabels = {
    "set 1: loci 20, k 40, smax 0.8235, n_ini 137",
    "set 2: loci 20, k 400, smax 0.8235, n_ini 137"};
const std::vector<std::string> kShortDiversityLabels = {"set 1: k 40", "set 2: k 400"};

MvpChartInput mvp() {
  return {{{10, 0.6, 0.5, 0.7}, {20, 0.3, 0.2, 0.4}, {40, 0.04, 0.01, 0.08}}, 0.05, 40.0, kCaption};
}

// Each text item of `item` and below: its text and where it lies in the scene.
void collect_texts(QGraphicsItem* item, std::vector<std::pair<QString, QRectF>>& texts) {
  if (!item->isVisible()) return;
  if (auto* text = dynamic_cast<QGraphicsTextItem*>(item))
    texts.emplace_back(text->toPlainText(), text->sceneBoundingRect());
  if (auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(item))
    texts.emplace_back(text->text(), text->sceneBoundingRect());
  for (QGraphicsItem* child : item->childItems()) collect_texts(child, texts);
}

struct ChartKind {
  const char* name;
  std::function<std::unique_ptr<QChart>()> build;
  std::vector<std::string> labels;  // every entry the legend must show whole
};

void PrintTo(const ChartKind& kind, std::ostream* out) {
  *out << kind.name;
}

class LegendFit : public ::testing::TestWithParam<ChartKind> {};

TEST_P(LegendFit, EveryEntryIsWholeAndInsideThePicture) {
  ensure_chart_application();
  const LaidOutChart chart(GetParam().build());
  std::vector<std::pair<QString, QRectF>> texts;
  collect_texts(chart.operator->(), texts);
  const QRectF picture(0, 0, kChartWidth, kChartHeight);
  for (const auto& [text, where] : texts) {
    if (text.isEmpty()) continue;
    EXPECT_FALSE(text.contains(QChar(0x2026)) || text.contains("...")) << text.toStdString();
    // A pixel of rounding at an edge is not a cut.
    EXPECT_TRUE(picture.adjusted(-1, -1, 1, 1).contains(where))
        << text.toStdString() << " at " << where.x() << "," << where.y() << " " << where.width()
        << "x" << where.height();
  }
  for (const std::string& label : GetParam().labels) {
    bool whole = false;
    // A long label may take more lines: broken at a space, whole.
    for (const auto& [text, where] : texts)
      whole = whole || QString(text).replace('\n', ' ').toStdString() == label;
    EXPECT_TRUE(whole) << label;
  }
  // The legend beside or below the plot, when shown, lies inside the picture too.
  if (chart->legend()->isVisible()) {
    EXPECT_TRUE(picture.adjusted(-1, -1, 1, 1).contains(chart->legend()->geometry()));
  }
}

std::vector<std::string> labels_of(const RiskChartInput& input) {
  std::vector<std::string> labels;
  for (const RiskLine& line : input.lines) labels.push_back(line.label);
  for (const MarkedYears& marks : input.marks) labels.push_back(marks.name);
  return labels;
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, LegendFit,
    ::testing::Values(
        ChartKind{"risk_of_a_hypercube", [] { return build_risk_chart(hypercube_risk()); },
                  labels_of(hypercube_risk())},
        ChartKind{"risk_of_many_inputs", [] { return build_risk_chart(many_inputs_risk()); },
                  labels_of(many_inputs_risk())},
        ChartKind{"risk_of_few_sets", [] { return build_risk_chart(few_sets_risk()); },
                  labels_of(few_sets_risk())},
        ChartKind{"sweep",
                  [] { return build_sweep_chart(two_line_sweep()); },
                  {"n_ini 10", "n_ini 1000"}},
        ChartKind{
            "tornado", [] { return build_tornado_chart(ranking()); }, {"p_extinct", "final_mean"}},
        ChartKind{"mvp", [] { return build_mvp_chart(mvp()); }, {"estimate, 95% interval"}},
        ChartKind{"gene_diversity_long_labels",
                  [] { return build_diversity_chart(diversity(kLongDiversityLabels)); },
                  kLongDiversityLabels},
        ChartKind{"gene_diversity_short_labels",
                  [] { return build_diversity_chart(diversity(kShortDiversityLabels)); },
                  kShortDiversityLabels},
        ChartKind{"fan",
                  [] {
                    std::vector<int32_t> sizes(2 * MAX_YEARS, 20);
                    return build_fan_chart(fan_input("set 104: smax 0.8235", sizes, 20, kCaption));
                  },
                  {}},
        ChartKind{"set_risk_by_number", [] { return build_set_risk_chart(set_risks(true)); }, {}},
        ChartKind{"set_risk_by_value", [] { return build_set_risk_chart(set_risks(false)); }, {}},
        ChartKind{"difference",
                  [] {
                    return build_difference_chart(
                        {1, {{2, 0.1, 0.0, 0.2}, {3, -0.1, -0.2, 0.0}}, kCaption});
                  },
                  {}}),
    [](const ::testing::TestParamInfo<ChartKind>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zentrel
