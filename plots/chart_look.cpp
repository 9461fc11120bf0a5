/*
 * Makes the empty frame of a picture and the parts that go into it. make_chart fixes the size and
 * sets title, legend and caption, reserving the caption's height in the bottom margin. Axes come
 * next and series after them, because add_series attaches a series to the axes the chart has at
 * that moment. put_legend_below starts from the margin make_chart left and enlarges it, so that
 * plot, legend and caption stand one above the other. Positions are pixels of the fixed picture
 * size and would not follow another size.
 */
#include "plots/chart_look.h"

#include <QAbstractAxis>
#include <QApplication>
#include <QFontMetricsF>
#include <QGraphicsLineItem>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QTextDocument>
#include <cmath>

#include "text/markup_text.h"

namespace zentrel {

namespace {

// In pixels: keeps the caption off the picture's edges and off the plot above it.
constexpr int kCaptionGap = 4;

}  // namespace

// Starts from the application's font, so the application object must exist before any chart is
// built.
QFont chart_font() {
  QFont font = QApplication::font();
  font.setPointSizeF(10);
  return font;
}

// The picture, 800 pixels wide, fills the width of an A4 page's text (18 cm) in the report: its
// texts print at about 0.85 of their size, so 10.5 points print at about 9.
QFont caption_font() {
  QFont font = chart_font();
  font.setPointSizeF(10.5);
  return font;
}

// Passes the length along, so the conversion does not depend on a terminating null.
QString to_qstring(const std::string& text) {
  const std::string fit = markup_text(text);
  return QString::fromUtf8(fit.data(), static_cast<qsizetype>(fit.size()));
}

std::unique_ptr<QChart> make_chart(const QString& title, const ChartCaption& caption) {
  auto chart = std::make_unique<QChart>();
  style_chart(chart.get(), Qt::white);  // paper, where the window has its face colour
  QFont title_font = chart_font();
  title_font.setPointSizeF(12);
  chart->setTitle(title);
  chart->setTitleFont(title_font);
  chart->setTitleBrush(title_colour());
  QLegend* legend = chart->legend();
  legend->setAlignment(Qt::AlignRight);
  legend->setFont(chart_font());
  legend->setMarkerShape(QLegend::MarkerShapeFromSeries);
  legend->setShowToolTips(false);

  // A child item of the chart, which deletes it; the same holds for the legend items in
  // put_legend_below.
  auto* text = new QGraphicsTextItem(chart.get());
  text->setFont(caption_font());
  text->setDefaultTextColor(QColor(80, 80, 80));
  // Both texts go into one call of arg, which fills the two places in a single pass: a "%2" typed
  // in the command stays as it is. Two chained calls would replace it.
  QString words =
      QString("seed %1 · %2").arg(to_qstring(caption.seed), to_qstring(caption.command));
  if (!caption.scenario.empty()) words += "\n" + to_qstring(caption.scenario);
  text->setPlainText(words);
  // The width must be set before the height is read, as a long command wraps and the height has to
  // count its extra lines.
  text->setTextWidth(kChartWidth - 2 * kCaptionGap);
  const qreal height = text->boundingRect().height();
  text->setPos(kCaptionGap, kChartHeight - height - kCaptionGap / 2);
  // The margin grows with the caption: at a height of 20 the caption starts at 500 - 20 - 2 = 478
  // and the margin is 24, so the plot's area ends at 476, just above it.
  chart->setMargins(QMargins(6, 4, 6, int(std::ceil(height)) + kCaptionGap));
  chart->resize(kChartWidth, kChartHeight);
  return chart;
}

namespace {

// Six pixels right of the line samples, which end at 80 in put_legend_below.
constexpr qreal kLegendTextLeft = 86;

// `label` in lines no wider than `room`, broken after its commas or before an opening bracket
// where it is wider; a piece wider on its own keeps its line.
QString wrapped(const QString& label, const QFontMetricsF& metrics, qreal room) {
  if (metrics.horizontalAdvance(label) <= room) return label;
  QStringList pieces;
  qsizetype from = 0;
  for (qsizetype at = 0; at < label.size(); ++at) {
    if (label[at] == ',' && at + 1 < label.size() && label[at + 1] == ' ') {
      pieces.push_back(label.mid(from, at + 1 - from));
      from = at + 2;
    } else if (label[at] == ' ' && at + 1 < label.size() && label[at + 1] == '(') {
      pieces.push_back(label.mid(from, at - from));
      from = at + 1;
    }
  }
  pieces.push_back(label.mid(from));
  QString text, line;
  for (const QString& piece : pieces) {
    const QString longer = line.isEmpty() ? piece : line + " " + piece;
    // The first piece of a line is taken whatever its width, so a piece that is too wide never
    // leaves an empty line before it.
    if (!line.isEmpty() && metrics.horizontalAdvance(longer) > room) {
      text += line + "\n";
      line = piece;
    } else {
      line = longer;
    }
  }
  return text + line;
}

}  // namespace

// Call it after make_chart, whose bottom margin tells where the caption begins. Each call adds to
// that margin.
void put_legend_below(QChart* chart, const std::vector<LegendLine>& entries) {
  chart->legend()->hide();
  const QFontMetricsF metrics(chart_font());
  const qreal line_height = metrics.height() + 2;
  const QMargins margins = chart->margins();
  const qreal bottom = kChartHeight - margins.bottom();
  // A label too long for the picture's width takes more lines rather than being cut.
  std::vector<QString> texts;
  qreal lines = 0;
  for (const LegendLine& entry : entries) {
    texts.push_back(wrapped(entry.label, metrics, kChartWidth - kLegendTextLeft - kCaptionGap));
    lines += static_cast<qreal>(texts.back().count('\n') + 1);
  }
  // The list grows upwards from the caption's margin: three lines of 18 pixels above 476 start at
  // 422. The lines are therefore counted, wrapped ones included, before the first is placed.
  const qreal top = bottom - line_height * lines;
  qreal line = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // The middle of the label's first line, so the sample of a wrapped label stands beside its
    // beginning.
    const qreal middle = top + line_height * (line + 0.5);
    auto* sample = new QGraphicsLineItem(60, middle, 80, middle, chart);
    sample->setPen(entries[i].pen);
    auto* text = new QGraphicsSimpleTextItem(texts[i], chart);
    text->setFont(chart_font());
    text->setPos(kLegendTextLeft, middle - metrics.height() / 2);
    // Moves past all the lines of this label; after one of two lines the next entry starts two
    // lines lower.
    line += static_cast<qreal>(texts[i].count('\n') + 1);
  }
  // Takes the list's height away from the plot, with 4 pixels between them.
  chart->setMargins(QMargins(margins.left(), margins.top(), margins.right(),
                             margins.bottom() + int(std::ceil(line_height * lines)) + 4));
}

QValueAxis* add_value_axis(QChart* chart, Qt::Alignment side, const QString& title, double low,
                           double high) {
  auto* axis = new QValueAxis;
  axis->setTitleText(title);
  style_value_axis(axis, chart_font());
  axis->setRange(low, high);
  // The bottom axis runs along the picture's longer side and passes 10 where the others pass 6.
  axis->setTickInterval(tick_interval(low, high, side == Qt::AlignBottom ? 10 : 6));
  chart->addAxis(axis, side);
  return axis;
}

// The order matters: a series can be attached to an axis, and has legend markers, only once it
// belongs to the chart.
void add_series(QChart* chart, QAbstractSeries* series, bool in_legend) {
  chart->addSeries(series);
  for (QAbstractAxis* axis : chart->axes()) series->attachAxis(axis);
  const bool line = series->type() == QAbstractSeries::SeriesTypeLine;
  for (QLegendMarker* marker : chart->legend()->markers(series)) {
    marker->setVisible(in_legend);
    // Bands and bars show as filled boxes, lines as a short line.
    if (!line) marker->setShape(QLegend::MarkerShapeRectangle);
  }
}

// One unbroken path that runs back over its caps: with x 10, cap 1, low 0.2 and high 0.4 it goes
// from 9 to 11 at 0.2, back to 10, up to 0.4, then to 9 and across to 11. The series has no
// parent, so the caller owns it until a chart takes it.
QLineSeries* error_bar(double x, double low, double high, double cap, const QPen& pen) {
  auto* bar = new QLineSeries;
  bar->setPen(pen);
  bar->replace(QList<QPointF>{
      {x - cap, low}, {x + cap, low}, {x, low}, {x, high}, {x - cap, high}, {x + cap, high}});
  return bar;
}

}  // namespace zentrel
