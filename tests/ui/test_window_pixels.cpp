// What the window looks like, pixel for pixel, after a batch (and at chosen event pumps inside
// one), against pictures in tests/data/window_pixels/ taken on this platform. Two pictures of
// each state: the window drawn afresh (QWidget::grab) and what the repaints at the pumps have left
// in the window's backing store, so that a part left undrawn shows as well as a part drawn wrong.
//
// The pictures depend on the fonts: the test compares only where the window's font is the one
// the pictures were taken with. ZENTREL_WRITE_WINDOW_PIXELS=1 writes the pictures instead.

#include <gtest/gtest.h>

#include <QDir>
#include <QFontInfo>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <functional>

#include "tests/ui/window_fixture.h"
#include "ui/error_box.h"

namespace zentrel::testing {
namespace {

constexpr const char* kPictureFolder = ZENTREL_TEST_DATA "/window_pixels";
// The font the pictures were taken with.
constexpr const char* kPictureFontFamily = "DejaVu Sans";

struct PixelCase {
  const char* name;
  uint32_t clock_reading;
  // The boxes to type into before Run, by their texts: {box, text}.
  std::vector<std::pair<QLineEdit * TZentrel_Form::*, const char*>> texts;
  // The event pump at which to take the pictures (counted from 1 over all batches), or 0: after
  // the last batch.
  int pump = 0;
  int batches = 1;
};

const PixelCase kCases[] = {
    {"InitialTexts", kClockReading, {}},
    {"InitialTextsClock12345", 12345, {}},
    {"SmallStartTwoBatches", 99, {{&TZentrel_Form::Edit1, "4"}}, 0, 2},
    {"RecordInsideRunTwo", 99, {{&TZentrel_Form::Edit1, "4"}, {&TZentrel_Form::Edit5, "3"}}, 8},
    {"LargePopulation", 7, {{&TZentrel_Form::Edit1, "400"}, {&TZentrel_Form::Edit8, "0.00001"}}},
    {"RatesAboveOneCutOff", 3, {{&TZentrel_Form::Edit2, "3"}, {&TZentrel_Form::Edit5, "3"}}},
    {"EmptyPopulation", kClockReading, {{&TZentrel_Form::Edit1, "0"}}},
    {"AllRunsZero", kClockReading, {{&TZentrel_Form::Edit3, "0"}}},
    {"NoRuns", kClockReading, {{&TZentrel_Form::Edit5, "0"}}},
    {"OverflowingText", kClockReading, {{&TZentrel_Form::Edit3, "1e99999"}}},
    {"NoBatch", kClockReading, {}, 0, 0},
};

// Takes the window's pictures at one event pump of its batches.
class PicturedForm : public TZentrel_Form {
 public:
  void pump_events() override {
    TZentrel_Form::pump_events();
    if (++pumps == picture_pump) take_pictures();
  }
  void take_pictures() {
    drawn = grab().toImage().convertToFormat(QImage::Format_RGB32);
    shown = screen()->grabWindow(winId()).toImage().convertToFormat(QImage::Format_RGB32);
  }
  int pumps = 0;
  int picture_pump = 0;
  QImage drawn;
  QImage shown;
};

void PrintTo(const PixelCase& c, std::ostream* out) {
  *out << c.name;
}

class WindowPixelsTest : public ::testing::TestWithParam<PixelCase> {};

// Where two pictures differ: the count of pixels and the rectangle around them.
std::string difference(const QImage& actual, const QImage& expected) {
  if (actual.size() != expected.size()) return "sizes differ";
  int count = 0;
  QRect box;
  for (int y = 0; y < actual.height(); ++y)
    for (int x = 0; x < actual.width(); ++x)
      if (actual.pixel(x, y) != expected.pixel(x, y)) {
        ++count;
        box |= QRect(x, y, 1, 1);
      }
  if (count == 0) return "";
  return std::to_string(count) + " pixels differ within (" + std::to_string(box.left()) + ", " +
         std::to_string(box.top()) + ") to (" + std::to_string(box.right()) + ", " +
         std::to_string(box.bottom()) + ")";
}

TEST_P(WindowPixelsTest, WindowLooksAsPictured) {
  const PixelCase& c = GetParam();
  TempDir dir;
  PicturedForm form;
  form.batch_settings.tick_count = [reading = c.clock_reading] { return reading; };
  form.batch_settings.file_name = dir.file("output.txt");
  form.batch_settings.decimal_separator = '.';
  form.picture_pump = c.pump;
  form.show();
  QApplication::processEvents();
  if (QFontInfo(form.font()).family() != kPictureFontFamily)
    GTEST_SKIP() << "the pictures were taken with " << kPictureFontFamily << ", the window uses "
                 << QFontInfo(form.font()).family().toStdString();
  for (const auto& [box, text] : c.texts) (form.*box)->setText(text);
  ErrorBox::set_next_answer(ErrorBox::Answer::Ok);
  for (int batch = 0; batch < c.batches; ++batch) form.Run_Button->click();
  ErrorBox::set_next_responder(nullptr);
  // After the batch the main loop would go on handling events: let the last repaints land.
  for (int round = 0; round < 3; ++round) QApplication::processEvents();
  if (c.pump == 0) form.take_pictures();
  ASSERT_FALSE(form.drawn.isNull()) << "the batch pumped events " << form.pumps << " times";

  const QString drawn_file = QString("%1/%2.png").arg(kPictureFolder, c.name);
  if (qEnvironmentVariableIsSet("ZENTREL_WRITE_WINDOW_PIXELS")) {
    QDir().mkpath(kPictureFolder);
    ASSERT_TRUE(form.drawn.save(drawn_file, "PNG"));
    GTEST_SKIP() << "wrote " << drawn_file.toStdString();
  }
  const QImage expected = QImage(drawn_file).convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(expected.isNull()) << "no picture " << drawn_file.toStdString();
  EXPECT_EQ(difference(form.drawn, expected), "") << "drawn afresh";
  EXPECT_EQ(difference(form.shown, expected), "") << "as the pumps left it on screen";
}

INSTANTIATE_TEST_SUITE_P(Batches, WindowPixelsTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PixelCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace zentrel::testing
