#pragma once

// A year-by-year curve as chart points: entry y at year y, from year 0 (the initial size).

#include <QList>
#include <QPointF>
#include <vector>

namespace zentrel {

inline QList<QPointF> year_points(const std::vector<double>& values) {
  QList<QPointF> points;
  points.reserve(static_cast<qsizetype>(values.size()));
  for (std::size_t y = 0; y < values.size(); ++y)
    points.append(QPointF(static_cast<double>(y), values[y]));
  return points;
}

}  // namespace zentrel
