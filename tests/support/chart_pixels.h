#pragma once

// Looking at a chart picture as a person would: the SVG rendered by Qt SVG and the PNG decoded,
// and the pixels where the chart's points must appear.

#include <QChart>
#include <QCoreApplication>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdlib>
#include <memory>
#include <string>

#include "plots/chart_builders.h"
#include "plots/chart_look.h"
#include "plots/chart_pictures.h"

namespace zentrel::testing {

// The chart laid out as it is drawn, to ask where a value lands.
class LaidOutChart {
 public:
  explicit LaidOutChart(std::unique_ptr<QChart> chart) : chart_(chart.release()) {
    scene_.addItem(chart_);
    chart_->setGeometry(0, 0, kChartWidth, kChartHeight);
    chart_->layout()->activate();
    QCoreApplication::processEvents();
  }
  QChart* operator->() const { return chart_; }
  QPointF at(double x, double y) const {
    return chart_->mapToPosition(QPointF(x, y), chart_->series().front());
  }

 private:
  QGraphicsScene scene_;
  QChart* chart_;
};

inline QImage svg_image(const std::string& svg) {
  QSvgRenderer renderer(QByteArray(svg.data(), static_cast<qsizetype>(svg.size())));
  EXPECT_TRUE(renderer.isValid());
  QImage image(kChartWidth, kChartHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  renderer.render(&painter, QRectF(0, 0, kChartWidth, kChartHeight));
  return image;
}

inline QImage png_image(const std::string& png) {
  QImage image;
  EXPECT_TRUE(image.loadFromData(reinterpret_cast<const uchar*>(png.data()),
                                 static_cast<int>(png.size()), "PNG"));
  EXPECT_EQ(image.size(), QSize(kChartWidth, kChartHeight));
  return image;
}

inline bool close_to(QColor a, QColor b, int tolerance) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

// Some pixel within `radius` of `where` has nearly `colour`.
inline bool colour_near(const QImage& image, QPointF where, QColor colour, int radius = 2,
                        int tolerance = 40) {
  for (int dx = -radius; dx <= radius; ++dx)
    for (int dy = -radius; dy <= radius; ++dy) {
      const QPoint p(int(std::lround(where.x())) + dx, int(std::lround(where.y())) + dy);
      if (image.valid(p) && close_to(image.pixelColor(p), colour, tolerance)) return true;
    }
  return false;
}

// The colour drawn at `where` (a band: no line passes there).
inline QColor colour_at(const QImage& image, QPointF where) {
  return image.pixelColor(QPoint(int(std::lround(where.x())), int(std::lround(where.y()))));
}

}  // namespace zentrel::testing
