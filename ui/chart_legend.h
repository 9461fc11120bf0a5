#pragma once

// A chart legend drawn as one item in the chart's scene: one entry per series, top to bottom in
// series order, each a short line in the series' pen followed by its title.

#include <QFont>
#include <QGraphicsItem>
#include <QPen>
#include <QString>
#include <vector>

namespace zentrel {

struct LegendEntry {
  QString title;
  QPen pen;
};

class ChartLegend : public QGraphicsItem {
 public:
  ChartLegend(std::vector<LegendEntry> entries, const QFont& font, QGraphicsItem* parent);

  // The width the legend needs beside the plot area.
  qreal width() const;
  const std::vector<LegendEntry>& entries() const { return entries_; }

  QRectF boundingRect() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

 private:
  qreal line_height() const;

  std::vector<LegendEntry> entries_;
  QFont font_;
};

}  // namespace zentrel
