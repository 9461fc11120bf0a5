/*
 * Applies shared look settings to Qt charts and axes, and picks line colours and tick spacing.
 * Styling an axis does not set its tick interval; tick_interval computes a suitable one.
 */
#include "chart_style/chart_style.h"

#include <QChart>
#include <QFont>
#include <QPen>
#include <QValueAxis>
#include <array>
#include <cmath>

namespace zentrel {

QColor line_colour(int index) {
  static const std::array<QColor, 8> colours{
      QColor(Qt::black),   QColor(Qt::red),     QColor(0, 0, 200),   QColor(0, 128, 0),
      QColor(200, 0, 200), QColor(230, 130, 0), QColor(0, 150, 150), QColor(120, 70, 20)};
  // Colours repeat after eight lines, so index 8 is black again.
  return colours[static_cast<std::size_t>(index) % colours.size()];
}

QColor title_colour() {
  return QColor(Qt::blue);
}

void style_chart(QChart* chart, const QBrush& background) {
  chart->setBackgroundBrush(background);
  chart->setBackgroundRoundness(0);
  chart->setPlotAreaBackgroundVisible(false);
  chart->setAnimationOptions(QChart::NoAnimation);
}

void style_value_axis(QValueAxis* axis, const QFont& font) {
  axis->setTitleFont(font);
  axis->setLabelsFont(font);
  axis->setLabelFormat("%g");
  axis->setGridLinePen(QPen(Qt::gray, 1, Qt::DotLine));
  axis->setMinorTickCount(0);
  axis->setTickType(QValueAxis::TicksDynamic);
  axis->setTickAnchor(0);
}

double tick_interval(double low, double high, double count) {
  const double raw = (high - low) / count;
  // Written as a negation so that NaN, too, falls back to 1.
  if (!(raw > 0)) return 1;
  // The range 0..100 with count 8 gives raw 12.5 and magnitude 10, so the step is 20.
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  for (double multiple : {1.0, 2.0, 5.0})
    if (multiple * magnitude >= raw) return multiple * magnitude;
  return 10.0 * magnitude;
}

}  // namespace zentrel
