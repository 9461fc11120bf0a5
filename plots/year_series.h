#pragma once

// A year-by-year curve as chart points: entry y - 1 at year y.

#include <QList>
#include <QPointF>
#include <vector>

namespace zentrel {

inline QList<QPointF> year_points(const std::vector<double>& values) {
  QList<QPointF> points;
  points.reserve(static_cast<qsizetype>(values.size()));
  for (std::size_t y = 0; y < values.size(); ++y)
    points.append(QPointF(static_cast<double>(y + 1), values[y]));
  return points;
}

}  // namespace zentrel
