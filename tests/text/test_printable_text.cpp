// Texts echoed on the terminal: nothing in them can move the cursor or command the terminal, and
// readable characters stay as they are.

#include "text/printable_text.h"

#include <gtest/gtest.h>

#include <string>

namespace zentrel {
namespace {

struct PrintableCase {
  // Becomes the suffix of the test's name, so it must be unique and made of letters, digits and
  // underscores.
  const char* name;
  std::string text;
  // The characters themselves, not an escape: "\\n" here is a backslash followed by the letter n.
  std::string shown;
};

class PrintableText : public ::testing::TestWithParam<PrintableCase> {};

TEST_P(PrintableText, EscapesWhatTheTerminalWouldObey) {
  EXPECT_EQ(printable_text(GetParam().text), GetParam().shown);
}

// A backslash is doubled so that a typed backslash and n can be told from an escaped line feed.
// U+009B is valid UTF-8 but a control character, so both its bytes are escaped, while U+00A0, just
// past that range, is kept. Some literals are split because a hex escape takes in following hex
// digits: "\x9b2J" would be read as \x9b2.
INSTANTIATE_TEST_SUITE_P(
    Texts, PrintableText,
    ::testing::Values(PrintableCase{"plain", "0,95 abc", "0,95 abc"},
                      PrintableCase{"empty", "", ""},
                      PrintableCase{"line_ends_and_tab", "a\nb\rc\td", "a\\nb\\rc\\td"},
                      PrintableCase{"escape_sequence", "\x1b[2J", "\\x1b[2J"},
                      PrintableCase{"bell_and_delete", "\x07\x7f", "\\x07\\x7f"},
                      PrintableCase{"backslash", "a\\nb", "a\\\\nb"},
                      PrintableCase{"utf8_kept", "\xc3\xa9t\xc3\xa9 \xe2\x82\xac",
                                    "\xc3\xa9t\xc3\xa9 \xe2\x82\xac"},
                      PrintableCase{"c1_control_csi",
                                    "\xc2\x9b"
                                    "2J",
                                    "\\xc2\\x9b2J"},
                      PrintableCase{"c1_edge_kept", "\xc2\xa0", "\xc2\xa0"},
                      PrintableCase{"raw_8bit_csi",
                                    "\x9b"
                                    "2J",
                                    "\\x9b2J"},
                      PrintableCase{"invalid_lead",
                                    "a\xff"
                                    "b",
                                    "a\\xffb"},
                      PrintableCase{"cut_short", "x\xe2\x82", "x\\xe2\\x82"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zentrel
