#pragma once

// The look the window's charts and the chart pictures share: black and red lines first, a blue
// title, square corners with no plot-area background, and value axes with dotted grey grid
// lines, "%g" labels and no minor ticks, labelled at round steps from 0. Each user keeps its own
// font and background: the window's face and font, the pictures' white paper and fixed sizes.

#include <QColor>

class QBrush;
class QChart;
class QFont;
class QValueAxis;

namespace zentrel {

// The colour of line `index`: black, red, then colours that stay apart on paper.
QColor line_colour(int index);

// The colour of a chart's title.
QColor title_colour();

// Square corners on `background`, no plot-area background, no animation.
void style_chart(QChart* chart, const QBrush& background);

// Title and labels in `font`, "%g" labels, dotted grey grid lines, no minor ticks, ticks at
// multiples of the interval the caller sets, counted from 0.
void style_value_axis(QValueAxis* axis, const QFont& font);

// Labels at multiples of 1, 2 or 5 times a power of ten, about `count` of them from `low` to
// `high`; 1 when the range is empty.
double tick_interval(double low, double high, double count);

}  // namespace zentrel
