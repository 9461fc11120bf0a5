// The window marks each box whose text the batch cannot read, with a red frame and a tooltip
// that says it counts as 0, and still runs the batch with 0 as it always has; a box whose text
// reads looks exactly as before, to the pixel.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <array>
#include <string>

#include "tests/ui/window_fixture.h"
#include "ui/unread_box_mark.h"

namespace zentrel::testing {
namespace {

class UnreadBoxMark : public WindowTest {
 protected:
  std::array<QLineEdit*, kParameterCount> boxes() {
    return {form.Edit1, form.Edit2, form.Edit3, form.Edit4, form.Edit5,
            form.Edit6, form.Edit7, form.Edit8, form.Edit9};
  }
  static QImage picture(QLineEdit* box) { return box->grab().toImage(); }
};

bool reddish(QColor color) {
  return color.red() > 150 && color.green() < 80 && color.blue() < 80;
}

TEST_F(UnreadBoxMark, NoBoxIsMarkedWithTheInitialTexts) {
  for (QLineEdit* box : boxes()) {
    SCOPED_TRACE(box->objectName().toStdString());
    EXPECT_FALSE(box_marked_unread(box));
    EXPECT_TRUE(box->toolTip().isEmpty());
  }
}

struct TypedCase {
  const char* name;
  int box;  // Edit1 is 0
  const char* text;
  bool marked;
};

class UnreadBoxTexts : public UnreadBoxMark, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(UnreadBoxTexts, AreFramedInRedWithATipWhileTheyCannotBeRead) {
  QLineEdit* box = boxes()[static_cast<std::size_t>(GetParam().box)];
  form.show();
  const QImage before = picture(box);
  // Set as a program sets it: typing would move the focus and its frame into the picture.
  box->setText(GetParam().text);
  EXPECT_EQ(box_marked_unread(box), GetParam().marked);
  EXPECT_EQ(box->toolTip(), GetParam().marked ? unread_box_tip() : QString());
  EXPECT_TRUE(GetParam().marked ? box->toolTip().contains("counts it as 0")
                                : box->toolTip().isEmpty());
  const QImage typed = picture(box);
  // The frame's left edge, half way down: red only when marked.
  EXPECT_EQ(reddish(typed.pixelColor(0, typed.height() / 2)), GetParam().marked);
  // The initial text typed again: the box looks as it did, to the pixel.
  const Parameter parameter = kReadingOrder[static_cast<std::size_t>(GetParam().box)];
  box->setText(QString::fromStdString(std::string(describe(parameter).default_text)));
  EXPECT_FALSE(box_marked_unread(box));
  EXPECT_TRUE(box->toolTip().isEmpty());
  EXPECT_EQ(picture(box), before);
}

INSTANTIATE_TEST_SUITE_P(Texts, UnreadBoxTexts,
                         ::testing::Values(TypedCase{"DecimalComma", 2, "0,95", true},
                                           TypedCase{"Percent", 1, "90%", true},
                                           TypedCase{"FractionForACount", 0, "25.5", true},
                                           TypedCase{"Empty", 4, "", true},
                                           TypedCase{"ReadableAboveOne", 2, "1.5", false},
                                           TypedCase{"HexadecimalCount", 0, "$1F", false},
                                           TypedCase{"TooLargeToStore", 2, "1e99999", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The mark changes nothing of the batch: 0 is read for the box, as the core's batch reads it.
TEST_F(UnreadBoxMark, TheBatchStillCountsATypedMarkedTextAsZero) {
  set_text(form.Edit3, "0,95");
  ASSERT_TRUE(box_marked_unread(form.Edit3));
  click(form.Run_Button);
  ParameterTexts texts = initial_parameter_texts();
  texts[Parameter::SURV_PROB] = "0,95";
  EXPECT_EQ(results(), reference_batch(texts).file);
  EXPECT_TRUE(box_marked_unread(form.Edit3));  // the text still stands
}

}  // namespace
}  // namespace zentrel::testing
