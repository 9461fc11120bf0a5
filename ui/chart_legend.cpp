/*
 * Lays out and paints the legend from fixed gaps and the font's metrics. The bounding rectangle
 * and the painting share line_height() and width(), so a change to the row layout must be made in
 * both.
 */
#include "ui/chart_legend.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

namespace zentrel {

namespace {

constexpr qreal kSampleLength = 20;
constexpr qreal kGap = 4;

}  // namespace

ChartLegend::ChartLegend(std::vector<LegendEntry> entries, const QFont& font, QGraphicsItem* parent)
    : QGraphicsItem(parent), entries_(std::move(entries)), font_(font) {}

qreal ChartLegend::line_height() const {
  return QFontMetricsF(font_).height() + 2;
}

qreal ChartLegend::width() const {
  const QFontMetricsF metrics(font_);
  qreal widest = 0;
  for (const LegendEntry& entry : entries_)
    widest = std::max(widest, metrics.horizontalAdvance(entry.title));
  // A widest title of 60 gives 4 + 20 + 4 + 60 + 4 = 92.
  return kGap + kSampleLength + kGap + widest + kGap;
}

QRectF ChartLegend::boundingRect() const {
  return QRectF(0, 0, width(), line_height() * entries_.size() + 2 * kGap);
}

void ChartLegend::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  painter->setFont(font_);
  const qreal height = line_height();
  qreal top = kGap;
  for (const LegendEntry& entry : entries_) {
    const qreal middle = top + height / 2;
    painter->setPen(entry.pen);
    painter->drawLine(QPointF(kGap, middle), QPointF(kGap + kSampleLength, middle));
    painter->setPen(Qt::black);
    // The rectangle is as wide as the whole legend, more than the widest title needs, so no title
    // is clipped.
    painter->drawText(QRectF(kGap + kSampleLength + kGap, top, width(), height),
                      Qt::AlignLeft | Qt::AlignVCenter, entry.title);
    top += height;
  }
}

}  // namespace zentrel
