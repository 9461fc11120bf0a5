// Draws a chart into SVG text and PNG bytes on the offscreen platform.

#include <QApplication>
#include <QBuffer>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QSvgGenerator>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "plots/chart_builders.h"
#include "plots/chart_look.h"
#include "plots/chart_pictures.h"
#include "text/markup_text.h"

namespace zentrel {

namespace {

// Qt's warnings about the desktop (no runtime folder, no display) mean nothing to a picture;
// critical messages still reach standard error.
void quiet_messages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg)
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

}  // namespace

void ensure_chart_application() {
  if (QCoreApplication::instance() != nullptr) return;
  // No display is needed, nor looked for.
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // The application object takes the user's locale for the C library; numbers written after it
  // must not change.
  const std::string locale = std::setlocale(LC_ALL, nullptr);
  qInstallMessageHandler(quiet_messages);
  static int argc = 1;
  static char name[] = "zentrel";
  static char* argv[] = {name, nullptr};
  static QApplication* application = new QApplication(argc, argv);
  (void)application;
  std::setlocale(LC_ALL, locale.c_str());
}

namespace {

std::string to_std(const QByteArray& bytes) {
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// The SVG generator writes the document's title as it is, unescaped.
QString escape_xml_text(QString text) {
  return text.replace('&', "&amp;").replace('<', "&lt;").replace('>', "&gt;");
}

ChartPicture render(std::unique_ptr<QChart> chart) {
  QGraphicsScene scene;
  QChart* shown = chart.release();
  scene.addItem(shown);  // the scene owns it now
  shown->setGeometry(0, 0, kChartWidth, kChartHeight);
  shown->layout()->activate();
  QCoreApplication::processEvents();  // lets the chart lay out its axes and series
  const QRectF area(0, 0, kChartWidth, kChartHeight);

  ChartPicture picture;
  QBuffer svg;
  svg.open(QIODevice::WriteOnly);
  {
    QSvgGenerator generator;
    generator.setOutputDevice(&svg);
    generator.setSize(QSize(kChartWidth, kChartHeight));
    generator.setViewBox(area);
    // Fonts in points become as many pixels as in the PNG (and on the offscreen screen), not the
    // fewer of 72 dots per inch: the SVG's texts keep the PNG's size against the picture.
    generator.setResolution(QGuiApplication::primaryScreen()->logicalDotsPerInchY());
    generator.setTitle(escape_xml_text(shown->title()));
    QPainter painter(&generator);
    painter.setRenderHint(QPainter::Antialiasing);
    scene.render(&painter, area, area);
  }
  // Qt Charts reads titles and labels as rich text, where a character reference such as &#1;
  // makes any character, control bytes too: the document as a whole is made fit once more.
  picture.svg = markup_text(to_std(svg.data()));

  QImage image(kChartWidth, kChartHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    scene.render(&painter, area, area);
  }
  QBuffer png;
  png.open(QIODevice::WriteOnly);
  image.save(&png, "PNG");
  picture.png = to_std(png.data());
  return picture;
}

template <class Input>
ChartPicture draw(std::unique_ptr<QChart> (*build)(const Input&), const Input& input) {
  ensure_chart_application();
  return render(build(input));
}

}  // namespace

ChartPicture draw_risk_chart(const RiskChartInput& input) {
  return draw(build_risk_chart, input);
}
ChartPicture draw_fan_chart(const FanChartInput& input) {
  return draw(build_fan_chart, input);
}
ChartPicture draw_sweep_chart(const SweepChartInput& input) {
  return draw(build_sweep_chart, input);
}
ChartPicture draw_difference_chart(const DifferenceChartInput& input) {
  return draw(build_difference_chart, input);
}
ChartPicture draw_set_risk_chart(const SetRiskChartInput& input) {
  return draw(build_set_risk_chart, input);
}
ChartPicture draw_tornado_chart(const TornadoChartInput& input) {
  return draw(build_tornado_chart, input);
}
ChartPicture draw_mvp_chart(const MvpChartInput& input) {
  return draw(build_mvp_chart, input);
}
ChartPicture draw_mvp_kept_chart(const MvpChartInput& input) {
  return draw(build_mvp_kept_chart, input);
}
ChartPicture draw_diversity_chart(const DiversityChartInput& input) {
  return draw(build_diversity_chart, input);
}

}  // namespace zentrel
