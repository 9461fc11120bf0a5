// A line redrawn in place: "\r", the text, and "\033[K" to erase what a longer text left; erased
// at the end only if it was drawn; a disabled line writes nothing.

#include "system/terminal_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace zentrel {
namespace {

// What `write` puts in a file the line draws on.
template <class Write>
std::string written_by(bool enabled, Write write) {
  std::FILE* file = std::tmpfile();
  if (file == nullptr) return "no file";
  {
    TerminalLine line(file, enabled);
    write(line);
  }
  std::rewind(file);
  std::string text;
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) text += static_cast<char>(c);
  std::fclose(file);
  return text;
}

TEST(TerminalLine, RedrawsInPlaceAndErasesAtTheEnd) {
  EXPECT_EQ(written_by(true,
                       [](TerminalLine& line) {
                         line.draw("3 of 10");
                         line.draw("4 of 10");
                         line.finish();
                         line.finish();  // once erased, nothing more
                       }),
            "\r3 of 10\033[K\r4 of 10\033[K\r\033[K");
}

TEST(TerminalLine, ALineNeverDrawnIsNotErased) {
  EXPECT_EQ(written_by(true, [](TerminalLine& line) { line.finish(); }), "");
}

TEST(TerminalLine, ADisabledLineWritesNothingAndIsNeverDue) {
  EXPECT_EQ(written_by(false,
                       [](TerminalLine& line) {
                         EXPECT_FALSE(line.due());
                         line.draw("3 of 10");
                         line.finish();
                       }),
            "");
}

// Nothing shows in the first half second, so that quick work leaves the terminal alone.
TEST(TerminalLine, IsNotDueAtOnce) {
  TerminalLine line(stderr, true);
  EXPECT_FALSE(line.due());
}

}  // namespace
}  // namespace zentrel
