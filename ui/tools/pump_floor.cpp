// What an event pump costs on this display before any chart is drawn: a bare widget of the
// population chart's size, in a window of the main window's size, is marked for repainting and
// the events are pumped, again and again. Prints the microseconds per pump for three paints: none,
// a fill of the whole widget, and the fill with two 100-point lines (1 and 2 pixels wide, the
// chart's pens) and six labels. Used by bench/window_speed.sh:
//
//   zentrel_pump_floor [PUMPS]

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPolygonF>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

#include "ui/Zentrel_layout.h"

namespace {

enum class Paint { None, Fill, Lines };

class FloorWidget : public QWidget {
 public:
  using QWidget::QWidget;
  Paint paint = Paint::None;
  int pump = 0;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    if (paint == Paint::None) return;
    painter.fillRect(rect(), palette().window());
    if (paint == Paint::Fill) return;
    // Lines that change at every pump, as a run's trajectory and the average do.
    QPolygonF current;
    QPolygonF average;
    const double step = (width() - 60) / 100.0;
    for (int year = 0; year < 100; ++year) {
      const double x = 40 + year * step;
      current << QPointF(x, 20 + (year * 37 + pump) % (height() - 40));
      average << QPointF(x, 20 + (year * 13 + pump) % (height() - 40));
    }
    painter.setPen(QPen(Qt::red, 2));
    painter.drawPolyline(average);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawPolyline(current);
    for (int label = 0; label < 6; ++label)
      painter.drawText(4, height() - 20 - label * 25, QString::number(label * pump % 1000));
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const int pumps = argc > 1 ? std::atoi(argv[1]) : 2000;
  if (pumps < 1) {
    std::fprintf(stderr, "usage: zentrel_pump_floor [PUMPS]\n");
    return 2;
  }
  QWidget window;
  window.resize(zentrel::kClientWidth, zentrel::kClientHeight);
  FloorWidget chart(&window);
  chart.setGeometry(392, 16, 504, 178);  // the population chart's place and size
  window.show();
  for (int k = 0; k < 100; ++k) QApplication::processEvents();
  for (const auto& [paint, name] :
       {std::pair{Paint::None, "no paint"}, std::pair{Paint::Fill, "a fill"},
        std::pair{Paint::Lines, "a fill, two lines, six labels"}}) {
    chart.paint = paint;
    QElapsedTimer timer;
    timer.start();
    for (int k = 0; k < pumps; ++k) {
      chart.pump = k;
      chart.update();
      QApplication::processEvents();
    }
    std::printf("%8.1f us per pump with %s\n", timer.nsecsElapsed() / 1e3 / pumps, name);
  }
  return 0;
}
