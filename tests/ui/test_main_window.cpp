// The main window as it opens: caption, geometry, controls, texts, focus and Tab cycle, the
// formula picture and the empty charts.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QChart>
#include <QChartView>
#include <QFrame>
#include <QGraphicsSimpleTextItem>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QValueAxis>
#include <string>
#include <vector>

#include "ui/Zentrel_unit.h"
#include "ui/chart_adapter.h"
#include "ui/chart_legend.h"

namespace zentrel {
namespace {

// Compares an untouched window with tables and constants that state how it should open. Table rows
// name a widget by its object name, and the fixture finds it in the form's tree and reads its
// geometry and text. Geometry, parents and texts are set by construction, so the first tests never
// show the form; those on resizing, focus and starting chart ranges call show() and let events run
// first. No test starts a batch.
struct ControlCase {
  const char* name;
  const char* parent;  // "" for the window
  QRect geometry;      // relative to the parent
  const char* text;
};

// Everything but the labels, whose size follows their caption.
const ControlCase kControls[] = {
    {"Run_Button", "", {640, 464, 73, 24}, "Run"},
    {"Panel1", "", {8, 16, 376, 520}, ""},
    {"Edit1", "Panel1", {240, 28, 75, 23}, "30"},
    {"Edit2", "Panel1", {240, 192, 75, 23}, "0.9"},
    {"Edit3", "Panel1", {240, 104, 75, 23}, "0.95"},
    {"Edit4", "Panel1", {240, 56, 75, 23}, "10"},
    {"Edit9", "Panel1", {240, 248, 75, 23}, "3"},
    {"Image1", "Panel1", {16, 248, 153, 56}, ""},
    {"Exit_Button", "", {640, 496, 72, 26}, "Exit"},
    {"Abort_Button", "", {728, 464, 72, 26}, "Abort"},
    {"Chart1", "", {392, 16, 504, 178}, ""},
    {"Edit5", "", {517, 464, 75, 23}, "10"},
    {"Edit6", "", {248, 152, 75, 23}, "0.001"},
    {"Edit7", "", {248, 176, 75, 23}, "1.5"},
    {"Edit8", "", {248, 240, 75, 23}, "0.0001"},
    {"Chart2", "", {28, 328, 319, 194}, ""},
    {"Memo1", "", {509, 224, 56, 25}, "Memo1"},
};

struct LabelCase {
  const char* name;
  const char* parent;
  QPoint top_left;
  const char* caption;
  const char* edit_box;  // the box of its row, or nullptr
};

// A label and its box can have different parents: Label8 is in Panel1 and Edit6 in the window.
// Adding Panel1's corner (8, 16) to (188, 136) puts Label8 at (196, 152), on the row of Edit6 at
// (248, 152).
const LabelCase kLabels[] = {
    {"Label1", "Panel1", {113, 32}, "Initial population size", "Edit1"},
    {"Label2", "Panel1", {136, 8}, "PARAMETERS", nullptr},
    {"Label3", "Panel1", {7, 192}, "Maximum reproduction probability Rmax", "Edit2"},
    {"Label4", "Panel1", {34, 112}, "Maximum survival probability Smax", "Edit3"},
    {"Label5", "Panel1", {146, 56}, "Maximum age", "Edit4"},
    {"Label8", "Panel1", {188, 136}, "AlphaS", "Edit6"},
    {"Label9", "Panel1", {193, 160}, "BetaS", "Edit7"},
    {"Label10", "Panel1", {187, 224}, "AlphaR", "Edit8"},
    {"Label11", "Panel1", {195, 248}, "BetaR", "Edit9"},
    {"Label7", "", {384, 464}, "Number of simulations", "Edit5"},
    {"Label12", "", {384, 229}, "extinction probability", "Memo1"},
};

class MainWindowTest : public ::testing::Test {
 protected:
  QWidget* control(const char* name) { return form.findChild<QWidget*>(name); }
  // Maps the widget's own origin to the form, which makes rectangles comparable whatever their
  // parents are. Edit1 at (240, 28) in Panel1 becomes (248, 44).
  QRect window_rect(QWidget* widget) {
    return QRect(widget->mapTo(&form, QPoint(0, 0)), widget->size());
  }
  // Tries each widget class that carries text in turn. A frame or chart view matches none and
  // yields a null QString, which compares equal to the empty text in its table row. Image1 is a
  // QLabel with a pixmap and yields an empty text too.
  QString text_of(QWidget* widget) {
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text();
    if (auto* button = qobject_cast<QPushButton*>(widget)) return button->text();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(widget)) return memo->toPlainText();
    if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
    return {};
  }

  TZentrel_Form form;
};

// For a top-level widget pos() counts the window frame and size() leaves it out, so the size
// checked is that of the client area.
TEST_F(MainWindowTest, CaptionPositionAndClientSize) {
  EXPECT_EQ(form.windowTitle(), "Zentrel");
  EXPECT_EQ(form.pos(), QPoint(259, 124));
  EXPECT_EQ(form.size(), QSize(913, 543));
}

TEST_F(MainWindowTest, ControlsStandWhereTheLayoutPutsThemWithTheirInitialTexts) {
  for (const ControlCase& c : kControls) {
    SCOPED_TRACE(c.name);
    QWidget* widget = control(c.name);
    ASSERT_NE(widget, nullptr);
    // The form itself has no object name, so a parent of "" in the table means the window. Naming
    // the form would fail every such row.
    EXPECT_EQ(widget->parentWidget()->objectName(), c.parent);
    EXPECT_EQ(widget->geometry(), c.geometry);
    EXPECT_EQ(text_of(widget), c.text);
  }
}

TEST_F(MainWindowTest, LabelsKeepTheirLeftEdgeAndStayLeftOfTheirRowsBox) {
  for (const LabelCase& c : kLabels) {
    SCOPED_TRACE(c.name);
    auto* label = form.findChild<QLabel*>(c.name);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->parentWidget()->objectName(), c.parent);
    EXPECT_EQ(label->text(), c.caption);
    EXPECT_EQ(label->pos(), c.top_left);
    EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(c.caption));
    if (c.edit_box) {
      const QRect box = window_rect(control(c.edit_box));
      const QRect caption = window_rect(label);
      // QRect::right() is the last column inside the rectangle, so the strict comparison means
      // that caption and box share no column.
      EXPECT_LT(caption.right(), box.left());
      // The label may stick out of its box's row by up to 8 pixels on either side. Edit1 covers
      // window rows 44 to 66, so Label1, which starts at row 48, must lie within 36 to 74.
      EXPECT_TRUE(caption.top() >= box.top() - 8 && caption.bottom() <= box.bottom() + 8)
          << "label rows " << caption.top() << "-" << caption.bottom() << ", box rows " << box.top()
          << "-" << box.bottom();
    }
  }
}

// Walks the direct children only, in the order in which QObject keeps them. Unnamed widgets and
// children that are no widgets are left out, so helper objects do not disturb the comparison.
std::vector<std::string> named_children(QWidget* parent) {
  std::vector<std::string> names;
  for (QObject* child : parent->children())
    if (qobject_cast<QWidget*>(child) && !child->objectName().isEmpty())
      names.push_back(child->objectName().toStdString());
  return names;
}

TEST_F(MainWindowTest, ControlsAreCreatedInLayoutOrderSoLaterOnesLieInFront) {
  // Children in creation order, which is also their stacking order from back to front.
  const std::vector<std::string> window_children = {
      "Run_Button", "Panel1", "Exit_Button", "Abort_Button", "Chart1",  "Label7", "Edit5",
      "Edit6",      "Edit7",  "Edit8",       "Chart2",       "Label12", "Memo1"};
  const std::vector<std::string> panel_children = {
      "Edit1", "Label1", "Label2", "Label3", "Edit2",   "Label4",  "Edit3", "Label5",
      "Edit4", "Label8", "Label9", "Edit9",  "Label10", "Label11", "Image1"};
  EXPECT_EQ(named_children(&form), window_children);
  EXPECT_EQ(named_children(control("Panel1")), panel_children);
  // Where the window's own boxes and Chart2 overlap the panel, they are the ones seen.
  EXPECT_EQ(form.childAt(QPoint(260, 160)), control("Edit6"));
  EXPECT_EQ(form.childAt(QPoint(260, 250)), control("Edit8"));
  // A chart view draws in a viewport widget of its own, and childAt() returns the deepest widget
  // at the point, so a descendant of Chart2 counts as well.
  QWidget* in_chart = form.childAt(QPoint(100, 450));
  EXPECT_TRUE(in_chart == control("Chart2") || control("Chart2")->isAncestorOf(in_chart));
}

TEST_F(MainWindowTest, NothingMovesWhenTheWindowIsResized) {
  std::vector<QRect> before;
  // The geometries are taken before show(), so a move caused by showing the window is caught too.
  for (const ControlCase& c : kControls) before.push_back(control(c.name)->geometry());
  form.show();
  form.resize(1400, 900);
  QApplication::processEvents();
  form.showMaximized();
  QApplication::processEvents();
  for (std::size_t i = 0; i < std::size(kControls); ++i)
    EXPECT_EQ(control(kControls[i].name)->geometry(), before[i]) << kControls[i].name;
}

TEST_F(MainWindowTest, MemoIsReadOnlyAndNoButtonIsTheDefault) {
  EXPECT_TRUE(form.Memo1->isReadOnly());
  for (QPushButton* button : {form.Run_Button, form.Exit_Button, form.Abort_Button})
    EXPECT_FALSE(button->isDefault()) << button->objectName().toStdString();
  // Widgets with this policy take the focus neither by Tab nor by a click, so the Tab cycle below
  // passes them by. The casts give the list one element type.
  for (QWidget* widget : {static_cast<QWidget*>(form.Panel1), static_cast<QWidget*>(form.Image1),
                          static_cast<QWidget*>(form.Chart1), static_cast<QWidget*>(form.Chart2),
                          static_cast<QWidget*>(form.Label1)})
    EXPECT_EQ(widget->focusPolicy(), Qt::NoFocus) << widget->objectName().toStdString();
}

TEST_F(MainWindowTest, RunButtonHasTheFocusAndTabVisitsTheBoxesInTheirOrder) {
  form.show();
  // Only an active window has a focus widget; without this wait focusWidget() could still be null.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  ASSERT_EQ(QApplication::focusWidget(), form.Run_Button);
  // Lists the stops after Run_Button and ends with Run_Button itself, which closes the circle
  // after 13 steps.
  const char* const cycle[] = {"Edit1",       "Edit2",        "Edit3",     "Edit4", "Edit9",
                               "Exit_Button", "Abort_Button", "Edit5",     "Edit6", "Edit7",
                               "Edit8",       "Memo1",        "Run_Button"};
  for (const char* next : cycle) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget()->objectName(), next);
  }
  // And backwards with Shift+Tab, from Run_Button to Memo1 and on to Run_Button again.
  for (int i = int(std::size(cycle)) - 2; i >= -1; --i) {
    // The index starts at 11, Memo1, and falls to 0, Edit1; at -1 the expected widget is
    // Run_Button. That last step needs a signed index.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget()->objectName(), i >= 0 ? cycle[i] : "Run_Button");
  }
}

TEST_F(MainWindowTest, FormulaPictureIsATransparentPngStretchedIntoItsBox) {
  const QImage picture(":/formula.png");
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(picture.size(), QSize(367, 152));
  EXPECT_TRUE(picture.hasAlphaChannel());
  EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(picture.pixel(366, 151)), 0);
  // Text on rows 20 to 55 and 91 to 126 only, black where it is opaque.
  int inked_rows = 0;
  for (int y = 0; y < picture.height(); ++y) {
    bool inked = false;
    for (int x = 0; x < picture.width(); ++x) {
      const QRgb pixel = picture.pixel(x, y);
      // A fully transparent pixel has no visible colour, so only the others mark the row as inked.
      // Partly transparent pixels must be black too.
      if (qAlpha(pixel) == 0) continue;
      inked = true;
      EXPECT_EQ(qRed(pixel) + qGreen(pixel) + qBlue(pixel), 0) << x << "," << y;
    }
    if (inked) {
      ++inked_rows;
      EXPECT_TRUE((y >= 20 && y <= 55) || (y >= 91 && y <= 126)) << "row " << y;
    }
  }
  // The two bands hold 36 rows each, 72 together, so up to 11 of them may be blank. An empty
  // picture would pass the loop above and fail here.
  EXPECT_GT(inked_rows, 60);
  EXPECT_TRUE(form.Image1->hasScaledContents());
  // The label keeps the picture at full size and scales it only when painting: 367 by 152 pixels
  // fill a box of 153 by 56, without keeping the proportions.
  EXPECT_EQ(form.Image1->pixmap().size(), QSize(367, 152));
}

// The series is a pointer to member, so a row names a field of the form and is applied to the
// fixture's instance with form.*c.series.
struct SeriesCase {
  QLineSeries* TZentrel_Form::*series;
  const char* title;
  QColor colour;
  int width;
};

TEST_F(MainWindowTest, ChartsStartEmptyWithTheirTitlesLinesAndLegends) {
  const SeriesCase cases[] = {
      {&TZentrel_Form::Chart1LineSeries1, "current run", Qt::black, 1},
      {&TZentrel_Form::Chart1LineSeries2, "average", Qt::red, 2},
      {&TZentrel_Form::Chart2LineSeries1, "reproduction", Qt::black, 1},
      {&TZentrel_Form::Chart2LineSeries2, "survival", Qt::red, 1},
  };
  for (const SeriesCase& c : cases) {
    SCOPED_TRACE(c.title);
    QLineSeries* series = form.*c.series;
    EXPECT_EQ(series->name(), c.title);
    EXPECT_EQ(series->pen().color(), c.colour);
    EXPECT_EQ(series->pen().width(), c.width);
    EXPECT_EQ(series->pen().style(), Qt::SolidLine);
    EXPECT_FALSE(series->pointsVisible());
    EXPECT_FALSE(series->pointLabelsVisible());
    EXPECT_FALSE(series->useOpenGL());
    EXPECT_EQ(series->count(), 0);
  }
  // The first series of each chart is drawn over the second.
  EXPECT_EQ(form.Chart1->chart()->series(),
            (QList<QAbstractSeries*>{form.Chart1LineSeries2, form.Chart1LineSeries1}));
  EXPECT_EQ(form.Chart2->chart()->series(),
            (QList<QAbstractSeries*>{form.Chart2LineSeries2, form.Chart2LineSeries1}));

  const ChartAdapter& population = form.population_chart();
  const ChartAdapter& rates = form.rates_chart();
  EXPECT_EQ(population.title(), nullptr);
  ASSERT_NE(rates.title(), nullptr);
  EXPECT_EQ(rates.title()->text(), "density dependent demographic rates");
  EXPECT_EQ(rates.title()->brush().color(), Qt::blue);
  EXPECT_EQ(population.x_axis()->titleText(), "year");
  EXPECT_EQ(population.y_axis()->titleText(), "population size");
  EXPECT_TRUE(population.y_axis()->isTitleVisible());
  EXPECT_EQ(rates.x_axis()->titleText(), "population size");
  EXPECT_FALSE(rates.y_axis()->isTitleVisible());

  // The legend lists the first series first, the reverse of the drawing order. The size is
  // asserted because the next lines index the entries.
  ASSERT_EQ(population.legend()->entries().size(), 2u);
  EXPECT_EQ(population.legend()->entries()[0].title, "current run");
  EXPECT_EQ(population.legend()->entries()[1].title, "average");
  EXPECT_EQ(population.legend()->entries()[1].pen.width(), 2);
  ASSERT_EQ(rates.legend()->entries().size(), 2u);
  EXPECT_EQ(rates.legend()->entries()[0].title, "reproduction");
  EXPECT_EQ(rates.legend()->entries()[1].title, "survival");

  const QColor face = form.palette().color(QPalette::Window);
  EXPECT_EQ(form.Chart1->chart()->backgroundBrush().color(), face);
  EXPECT_EQ(form.Chart2->chart()->backgroundBrush().color(), face);
}

TEST_F(MainWindowTest, EmptyChartsShowTheirStartingRanges) {
  form.show();
  // Axes, plot area and legend are read after a round of event handling, so that the layout
  // started by show() is done.
  QApplication::processEvents();
  const ChartAdapter& population = form.population_chart();
  const ChartAdapter& rates = form.rates_chart();
  EXPECT_EQ(population.view_range(), (ChartViewRange{{0, 100}, {0, 2}}));
  EXPECT_EQ(rates.view_range(), (ChartViewRange{{0, 2}, {0, 1}}));
  EXPECT_EQ(population.x_axis()->min(), 0);
  EXPECT_EQ(population.x_axis()->max(), 100);
  EXPECT_EQ(population.y_axis()->max(), 2);
  EXPECT_EQ(rates.x_axis()->max(), 2);
  EXPECT_EQ(rates.y_axis()->max(), 1);
  // The 2 at the top of the axis is only the display range of an empty chart; the stored maximum
  // is still 0.
  EXPECT_EQ(form.stored_ymax(), 0);
  // The legend stands right of the plot area, level with its top.
  const QRectF plot = form.Chart1->chart()->plotArea();
  EXPECT_GT(population.legend()->pos().x(), plot.right());
  EXPECT_EQ(population.legend()->pos().y(), plot.top());
}

}  // namespace
}  // namespace zentrel
