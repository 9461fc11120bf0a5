// Charts and the report stay well-formed whatever the user typed: every chart kind, drawn with
// control bytes, invalid UTF-8 and markup in its texts, is an SVG document an XML parser reads
// without error, and the report page is valid UTF-8 without control bytes or raw markup.

#include <gtest/gtest.h>
#include <QByteArray>
#include <QXmlStreamReader>

#include <functional>
#include <string>
#include <vector>

#include "plots/chart_pictures.h"
#include "plots/report_page.h"
#include "text/utf8.h"

namespace zentrel {
namespace {

// Fourteen awkward texts and five chart-drawing functions form two tables, and each pairing of the
// two is drawn and its SVG checked by an XML parser, a UTF-8 test and a scan for control bytes.
// The chart cases hold only indices into the tables, so a new row in either one adds its cases by
// itself. The same texts are then placed throughout a report page, whose HTML gets the two byte
// checks and a search for raw tags. A last test sends ordinary text through the same page builder
// to show what escaping must preserve.
struct HostileText {
  const char* name;
  std::string text;
};

// The table is built on the first call and lives until the program ends, so references into it
// stay valid. Each name becomes part of a test name: it must be unique and hold only letters,
// digits and underscores.
const std::vector<HostileText>& hostile_texts() {
  // The entry with an embedded zero byte passes its length, since a string built from the bare
  // literal would end at that byte.
  static const std::vector<HostileText> texts = {
      {"control_bytes", "1,\x01\x0c\x1b[31m\x7f"},
      {"nul", std::string("a\0b", 3)},
      {"carriage_return", "a\rb"},
      {"invalid_utf8", "\xff\xfe"},
      {"lone_continuation_byte", "a\x80z"},
      {"cut_short", "x\xe2\x82"},
      {"noncharacter", "\xef\xbf\xbe\xef\xbf\xbf"},
      {"c1_control", "\xc2\x85\xc2\x9b"},
      {"script", "<script>alert(1)</script>"},
      {"cdata_end", "]]>"},
      {"ampersand", "& &amp; &#1; &#x1;"},
      {"rich_text_reference", "<b>&#1;&#xFFFE;</b>"},
      {"quotes", "\"'"},
      {"everything", "--rmax \"1,\x01\" \xff\xfe \x80 <script> ]]> & \x1b\x0c"},
  };
  return texts;
}

// A straight line of 100 values up to `end`: ramp(5) runs from 0.05 to 5. Ramps with different
// ends never cross, so bounds built from them keep their order.
std::vector<double> ramp(double end) {
  std::vector<double> values;
  for (int y = 1; y <= 100; ++y) values.push_back(end * y / 100.0);
  return values;
}

// The text goes between the quotes unescaped, so the drawing code meets its bytes unaltered.
ChartCaption caption(const std::string& text) {
  return {text, "zentrel-study --rmax '" + text + "'"};
}

ChartPicture risk_chart(const std::string& text) {
  RiskChartInput input;
  // A short label goes to the legend beside the plot, a long one below it.
  for (const std::string& label : {text, text + " and a label too long for the legend"}) {
    // Both lines share their numbers, as only the labels differ; the ramps to 0.4 and 0.6 enclose
    // the one to 0.5 throughout.
    RiskLine line{label, ramp(0.5), ramp(0.4), ramp(0.6)};
    input.lines.push_back(line);
  }
  input.caption = caption(text);
  return draw_risk_chart(input);
}

// The quantiles are ordered at every step: at the 50th they are 2.5, 5, 10, 15 and 20, with a mean
// of 10.5.
ChartPicture fan_chart(const std::string& text) {
  FanChartInput input;
  input.subject = text;
  input.q05 = ramp(5);
  input.q25 = ramp(10);
  input.q50 = ramp(20);
  input.q75 = ramp(30);
  input.q95 = ramp(40);
  input.mean = ramp(21);
  input.caption = caption(text);
  return draw_fan_chart(input);
}

// The text serves as parameter, axis title and line label at once. The second line has an empty
// label, so a named and an unnamed line are drawn together.
ChartPicture sweep_chart(const std::string& text) {
  SweepChartInput input;
  input.parameter = text;
  input.x_title = text;
  input.lines = {{text, {{0.8, 0.5, 0.4, 0.6}, {0.9, 0.2, 0.1, 0.3}}},
                 {"", {{0.8, 0.6, 0.5, 0.7}, {0.9, 0.3, 0.2, 0.4}}}};
  input.caption = caption(text);
  return draw_sweep_chart(input);
}

// The text stands for a parameter and for a measure. No entry pairs smax with "final size", so one
// combination has no value.
ChartPicture tornado_chart(const std::string& text) {
  TornadoChartInput input;
  input.entries = {{text, text, 0.5}, {"smax", text, -0.25}, {text, "final size", 0.75}};
  input.caption = caption(text);
  return draw_tornado_chart(input);
}

// Only the caption carries the text here; the intervals touch both 0 and 1.
ChartPicture mvp_chart(const std::string& text) {
  MvpChartInput input;
  input.points = {{1, 0.9, 0.8, 1}, {2, 0.5, 0.4, 0.6}, {4, 0.02, 0, 0.04}};
  input.answer = 4;
  input.caption = caption(text);
  return draw_mvp_chart(input);
}

struct ChartKind {
  const char* name;
  std::function<ChartPicture(const std::string&)> draw;
};

// A chart kind's position here is its index in the test cases.
const std::vector<ChartKind> kChartKinds = {{"risk", risk_chart},
                                            {"fan", fan_chart},
                                            {"sweep", sweep_chart},
                                            {"tornado", tornado_chart},
                                            {"mvp", mvp_chart}};

// The parser's complaint, or empty when the document is well-formed.
std::string xml_error(const std::string& document) {
  // The conversion keeps zero bytes, so the parser sees the whole document. atEnd() is also true
  // after an error, which ends the loop at the first one.
  QXmlStreamReader reader(QByteArray::fromStdString(document));
  while (!reader.atEnd()) reader.readNext();
  if (!reader.hasError()) return "";
  // The line number makes the result non-empty even if the parser gave no text, so an error cannot
  // pass for success.
  return reader.errorString().toStdString() + " at line " + std::to_string(reader.lineNumber());
}

// The first byte a page or picture must not hold raw, as an offset, or -1.
long forbidden_byte(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Where char is signed, a byte such as 0xc3 would be negative and count as below 0x20 without
    // this cast.
    const auto byte = static_cast<unsigned char>(text[i]);
    // A carriage return is refused as well; bytes from 0x80 up are left to the UTF-8 check.
    if ((byte < 0x20 && byte != '\t' && byte != '\n') || byte == 0x7f) return long(i);
  }
  return -1;
}

using ChartCase = std::tuple<std::size_t, std::size_t>;  // kind, text

// The kind comes first and the text second, in the order in which Combine receives its two ranges
// below.
class ChartWithHostileText : public ::testing::TestWithParam<ChartCase> {
 protected:
  const ChartKind& kind() const { return kChartKinds[std::get<0>(GetParam())]; }
  const std::string& text() const { return hostile_texts()[std::get<1>(GetParam())].text; }
};

// The byte scan is stricter than XML 1.0, which permits a raw carriage return and 0x7f.
TEST_P(ChartWithHostileText, SvgIsWellFormedXml) {
  const ChartPicture picture = kind().draw(text());
  EXPECT_EQ(xml_error(picture.svg), "");
  EXPECT_TRUE(is_valid_utf8(picture.svg));
  EXPECT_EQ(forbidden_byte(picture.svg), -1);
  EXPECT_FALSE(picture.png.empty());
}

INSTANTIATE_TEST_SUITE_P(KindsAndTexts, ChartWithHostileText,
                         ::testing::Combine(::testing::Range<std::size_t>(0, kChartKinds.size()),
                                            ::testing::Range<std::size_t>(0,
                                                                          hostile_texts().size())),
                         [](const auto& info) {
                           return std::string(kChartKinds[std::get<0>(info.param)].name) + "_" +
                                  hostile_texts()[std::get<1>(info.param)].name;
                         });

ReportPage hostile_page(const std::string& text) {
  ReportPage page;
  page.title = "Study " + text;
  page.version = "zentrel " + text;
  page.command = "zentrel-study --rmax '" + text + "'";
  page.seed = text;
  page.parameters = {{"rmax", text}, {text, "0.9"}};
  ReportTable table;
  table.caption = text;
  table.header = {"set", text};
  table.rows = {{"1", text}, {text, "0.5"}};
  table.replay = {"zentrel-batch --rmax '" + text + "'", ""};
  table.note = text;
  page.tables = {table};
  // The pictures come from the real drawing functions, so the page checks cover the embedded SVG
  // too.
  page.charts = {{text, risk_chart(text).svg}, {text, tornado_chart(text).svg}};
  return page;
}

class ReportWithHostileText : public ::testing::TestWithParam<HostileText> {};

TEST_P(ReportWithHostileText, IsUtf8WithoutControlBytesOrRawMarkup) {
  const std::string html = report_html(hostile_page(GetParam().text));
  EXPECT_TRUE(is_valid_utf8(html));
  EXPECT_EQ(forbidden_byte(html), -1);
  // The search spans the whole page, so the page's own markup cannot use a script element either.
  EXPECT_EQ(html.find("<script"), std::string::npos);
  EXPECT_EQ(html.find("<b>"), std::string::npos);
  // Markup characters are still escaped, not dropped.
  for (const auto& [raw, escaped] : {std::pair{'<', "&lt;"}, {'&', "&amp;"}, {'\'', "&#39;"}}) {
    // An escape is expected only if the text holds its raw character: "]]>" asks for none of the
    // three.
    if (GetParam().text.find(raw) != std::string::npos) {
      EXPECT_NE(html.find(escaped), std::string::npos) << raw;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, ReportWithHostileText, ::testing::ValuesIn(hostile_texts()),
                         [](const auto& info) { return std::string(info.param.name); });

// An ordinary text reaches the page as typed, escaped where markup needs it.
TEST(ReportWithOrdinaryText, KeepsTheTextAsTyped) {
  // The two-byte letter must arrive unchanged, and the ampersand must be escaped once, not twice.
  const std::string html = report_html(hostile_page("r\xc3\xa9sultats \"0.9\" & <b>"));
  EXPECT_NE(html.find("r\xc3\xa9sultats &quot;0.9&quot; &amp; &lt;b&gt;"), std::string::npos);
}

}  // namespace
}  // namespace zentrel
