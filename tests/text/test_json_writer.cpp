// The JSON writer: each kind of value, both layouts and their nesting, against texts written out
// by hand.

#include "text/json_writer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace zentrel {
namespace {

using Layout = JsonWriter::Layout;

// A row holds the calls to make on a writer and the complete text they must give, with every
// comma, blank and line break.
struct WriterCase {
  // Becomes part of the test's name, so it must be unique among the rows and hold only letters,
  // digits and underscores.
  const char* name;
  std::function<void(JsonWriter&)> write;
  std::string expected;
};

class JsonWriterTest : public ::testing::TestWithParam<WriterCase> {};

// Each row gets a fresh writer, so no open container or pending comma carries over from another
// row.
TEST_P(JsonWriterTest, WritesTheText) {
  JsonWriter writer;
  GetParam().write(writer);
  EXPECT_EQ(writer.text(), GetParam().expected);
}

const WriterCase kCases[] = {
    {"null", [](JsonWriter& w) { w.null(); }, "null"},
    {"true", [](JsonWriter& w) { w.boolean(true); }, "true"},
    {"false", [](JsonWriter& w) { w.boolean(false); }, "false"},
    {"number_text_as_given", [](JsonWriter& w) { w.number("1e+300"); }, "1e+300"},
    {"number_negative", [](JsonWriter& w) { w.number("-0.5"); }, "-0.5"},
    // What a double that is not finite prints as is no JSON: null stands for it.
    {"not_a_number_is_null", [](JsonWriter& w) { w.number("nan"); }, "null"},
    {"negative_not_a_number_is_null", [](JsonWriter& w) { w.number("-nan"); }, "null"},
    {"infinity_is_null", [](JsonWriter& w) { w.number("inf"); }, "null"},
    {"negative_infinity_is_null", [](JsonWriter& w) { w.number("-inf"); }, "null"},
    {"non_finite_or_null_is_null", [](JsonWriter& w) { w.number_or_null("inf"); }, "null"},
    {"non_finite_among_members",
     [](JsonWriter& w) {
       w.begin_array();
       // The value in the middle is replaced, not dropped: the array keeps three elements and both
       // commas.
       for (const char* n : {"1", "nan", "2"}) w.number(n);
       w.end_array();
     },
     "[1, null, 2]"},
    {"number_or_null_with_text", [](JsonWriter& w) { w.number_or_null("0.25"); }, "0.25"},
    {"number_or_null_without", [](JsonWriter& w) { w.number_or_null(std::nullopt); }, "null"},
    {"string_escaped", [](JsonWriter& w) { w.string("a\"b\\c\nd\x01"); }, R"("a\"b\\c\nd\u0001")"},
    {"string_broken_utf8_replaced", [](JsonWriter& w) { w.string("x\xff"); }, "\"x\xef\xbf\xbd\""},
    {"empty_inline_object",
     [](JsonWriter& w) {
       w.begin_object();
       w.end_object();
     },
     "{}"},
    {"empty_lines_object",
     [](JsonWriter& w) {
       // With kLines the line break before the closing brace is written even when there are no
       // members, unlike the inline layout, which gives {}.
       w.begin_object(Layout::kLines);
       w.end_object();
     },
     "{\n}"},
    {"empty_inline_array",
     [](JsonWriter& w) {
       w.begin_array();
       w.end_array();
     },
     "[]"},
    {"inline_object",
     [](JsonWriter& w) {
       // The calls give keys and values in turn and nothing else; the colon, the commas and the
       // blanks after them come from the writer.
       w.begin_object();
       w.key("low");
       w.number("0");
       w.key("high");
       w.number("0.5");
       w.key("name");
       w.string("x");
       w.key("none");
       w.null();
       w.end_object();
     },
     R"({"low": 0, "high": 0.5, "name": "x", "none": null})"},
    {"key_escaped",
     [](JsonWriter& w) {
       w.begin_object();
       // Keys are escaped as string values are, so a quote inside one cannot end it early.
       w.key("a\"b");
       w.boolean(true);
       w.end_object();
     },
     R"({"a\"b": true})"},
    {"inline_array",
     [](JsonWriter& w) {
       w.begin_array();
       for (const char* n : {"1", "2", "3"}) w.number(n);
       w.end_array();
     },
     "[1, 2, 3]"},
    {"lines_object_with_inline_members",
     [](JsonWriter& w) {
       w.begin_object(Layout::kLines);
       w.key("status");
       w.string("completed");
       w.key("wilson_95");
       // Layout belongs to each container: this object is opened without kLines and stays on one
       // line, although the object around it puts each member on its own.
       w.begin_object();
       w.key("low");
       w.number("0");
       w.key("high");
       w.number("1");
       w.end_object();
       w.key("thresholds");
       w.begin_array();
       w.number("10");
       w.number("50");
       w.end_array();
       // After two nested containers have closed, this key must again get the outer object's
       // comma, line break and indent of two blanks.
       w.key("draws");
       w.number("7");
       w.end_object();
     },
     "{\n  \"status\": \"completed\",\n  \"wilson_95\": {\"low\": 0, \"high\": 1},\n"
     "  \"thresholds\": [10, 50],\n  \"draws\": 7\n}"},
    {"lines_array_inside_inline_object",
     [](JsonWriter& w) {
       w.begin_object();
       w.key("runs");
       w.number("3");
       w.key("rows");
       // Indentation counts every open container, inline ones too. The rows are two levels deep
       // and get four blanks, and the closing bracket gets two, although the outer object began no
       // line of its own.
       w.begin_array(Layout::kLines);
       for (const char* n : {"1", "2"}) {
         w.begin_object();
         w.key("n");
         w.number(n);
         w.end_object();
       }
       w.end_array();
       w.end_object();
     },
     "{\"runs\": 3, \"rows\": [\n    {\"n\": 1},\n    {\"n\": 2}\n  ]}"},
    {"empty_lines_array_inside_inline_object",
     [](JsonWriter& w) {
       w.begin_object();
       w.key("rows");
       // Even without elements the closing bracket goes on a new line, indented by two blanks for
       // the object still open around it.
       w.begin_array(Layout::kLines);
       w.end_array();
       w.end_object();
     },
     "{\"rows\": [\n  ]}"},
    {"lines_inside_lines",
     [](JsonWriter& w) {
       w.begin_object(Layout::kLines);
       w.key("rows");
       w.begin_array(Layout::kLines);
       w.number("1");
       // An empty inline array as an element of a kLines array: it gets a line and four blanks
       // like the number before it, but stays [] with no break inside.
       w.begin_array();
       w.end_array();
       w.end_array();
       // Follows two closings in a row, so the writer must be back at the outer object's level: a
       // comma after the bracket, then two blanks.
       w.key("end");
       w.boolean(false);
       w.end_object();
     },
     "{\n  \"rows\": [\n    1,\n    []\n  ],\n  \"end\": false\n}"},
};

// Every row of kCases becomes a test of its own, so a new row needs no change here.
INSTANTIATE_TEST_SUITE_P(Texts, JsonWriterTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zentrel
