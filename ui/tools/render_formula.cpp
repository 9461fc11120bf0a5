// Renders the formula picture of the main window: the survival and reproduction rate formulas,
// black anti-aliased text on a transparent 367 x 152 image.
//
//   ninja -C build render_formula && QT_QPA_PLATFORM=offscreen build/ui/render_formula
//   ui/formula.png

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <cstdio>
#include <vector>

namespace {

enum class Place { Base, Subscript, Superscript };

struct Piece {
  QString text;
  bool italic;
  Place place;
  double space_after = 0.0;  // in units of the base font's size
};

constexpr int kWidth = 367;
constexpr int kHeight = 152;
constexpr double kBaseSize = 100.0;  // pixels; the path is scaled to its box afterwards
constexpr double kSmallScale = 0.62;

// A line of formula text as one path: italics, lowered subscripts, raised superscripts.
QPainterPath formula_path(const std::vector<Piece>& pieces) {
  QPainterPath path;
  double x = 0.0;
  for (const Piece& piece : pieces) {
    QFont font("DejaVu Sans");
    font.setPixelSize(piece.place == Place::Base ? int(kBaseSize) : int(kBaseSize * kSmallScale));
    font.setItalic(piece.italic);
    double baseline = 0.0;
    if (piece.place == Place::Subscript) baseline = 0.22 * kBaseSize;
    if (piece.place == Place::Superscript) baseline = -0.42 * kBaseSize;
    path.addText(QPointF(x, baseline), font, piece.text);
    x += QFontMetricsF(font).horizontalAdvance(piece.text) + piece.space_after * kBaseSize;
  }
  return path;
}

// S = Smax / (1 + alpha_s N^(beta s)), with `rate` for S and `index` for s. The maximum's letter
// is italic in the first line and upright in the second.
std::vector<Piece> formula(const QString& rate, const QString& index, bool italic_maximum) {
  const double gap = 0.3;
  return {
      {rate, true, Place::Base, gap},
      {"=", false, Place::Base, gap},
      {rate, italic_maximum, Place::Base, 0.0},
      {"max", true, Place::Subscript, gap * 0.5},
      {"/", false, Place::Base, gap * 0.5},
      {"(1", false, Place::Base, gap * 0.5},
      {"+", false, Place::Base, gap * 0.5},
      {QString(QChar(0x03B1)), true, Place::Base, 0.0},
      {index, true, Place::Subscript, 0.06},
      {"N", true, Place::Base, 0.02},
      {QString(QChar(0x03B2)) + index, true, Place::Superscript, 0.04},
      {")", false, Place::Base, 0.0},
  };
}

// Draws `path` scaled into the box from (left, top) to (right, bottom), pixel edges inclusive.
void draw_into(QPainter& painter, const QPainterPath& path, QRectF box) {
  const QRectF bounds = path.boundingRect();
  QTransform transform;
  transform.translate(box.left(), box.top());
  transform.scale(box.width() / bounds.width(), box.height() / bounds.height());
  transform.translate(-bounds.left(), -bounds.top());
  painter.fillPath(transform.map(path), Qt::black);
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: render_formula OUTPUT.png\n");
    return 2;
  }
  QImage image(kWidth, kHeight, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  // Line 1 covers rows 20 to 55, line 2 rows 91 to 126; both from x = 24 to 30 pixels before the
  // right edge.
  draw_into(painter, formula_path(formula("S", "s", true)), QRectF(24, 20, kWidth - 54, 36));
  draw_into(painter, formula_path(formula("R", "r", false)), QRectF(24, 91, kWidth - 54, 36));
  painter.end();
  if (!image.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "render_formula: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
