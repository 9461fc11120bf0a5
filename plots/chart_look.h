#pragma once

// The pictures' side of the charts' look (chart_style/ holds what they share with the window's
// charts): white paper, the application's font at fixed sizes, and the parts every picture has:
// axes with titles, a legend on the right and a caption line at the bottom.

#include <QChart>
#include <QColor>
#include <QFont>
#include <QPen>
#include <QString>
#include <QValueAxis>
#include <memory>
#include <vector>

#include "chart_style/chart_style.h"
#include "plots/chart_inputs.h"

class QAbstractSeries;
class QLineSeries;

namespace zentrel {

inline constexpr int kChartWidth = 800;
inline constexpr int kChartHeight = 500;

QFont chart_font();
QFont caption_font();

// An empty chart of the picture size with `title`, a legend on the right and `caption` below.
std::unique_ptr<QChart> make_chart(const QString& title, const ChartCaption& caption);

// A value axis with `title`, from `low` to `high`, labelled at round steps.
QValueAxis* add_value_axis(QChart* chart, Qt::Alignment side, const QString& title, double low,
                           double high);

// Adds `series` on both axes of `chart`; hides its legend entry when `in_legend` is false.
void add_series(QChart* chart, QAbstractSeries* series, bool in_legend = true);

// A vertical error bar with caps `cap` wide on each side, as one line.
QLineSeries* error_bar(double x, double low, double high, double cap, const QPen& pen);

// Lists `entries` (a line sample in its pen, then its label) one under another below the plot,
// instead of the legend beside it: for labels too long to fit there.
struct LegendLine {
  QString label;
  QPen pen;
};
void put_legend_below(QChart* chart, const std::vector<LegendLine>& entries);

// Every text of the user's reaches a chart through here: made fit for the SVG picture, which
// must be well-formed XML (see text/markup_text.h).
QString to_qstring(const std::string& text);

}  // namespace zentrel
