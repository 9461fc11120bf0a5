#include "text/decimal_separator.h"

#include <gtest/gtest.h>
#include <langinfo.h>
#include <locale.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/temp_dir.h"

namespace zentrel {
namespace {

// Runs with its own locale environment, restored afterwards, and its own directory for the
// locales it compiles (only C and C.UTF-8 may be installed).
class DecimalSeparator : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : kVariables) {
      const char* value = std::getenv(name);
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
      unsetenv(name);
    }
  }

  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value)
        setenv(name, value->c_str(), 1);
      else
        unsetenv(name);
    }
  }

  // Compiles the locale `name` (UTF-8) into the test's directory and makes LOCPATH point there.
  bool compile_locale(const std::string& name) {
    const std::string command = "localedef -i " + name + " -f UTF-8 '" + directory_ + "/" + name +
                                ".UTF-8' >/dev/null 2>&1";
    std::system(command.c_str());
    if (!std::filesystem::exists(directory_ + "/" + name + ".UTF-8/LC_NUMERIC")) return false;
    setenv("LOCPATH", directory_.c_str(), 1);
    return true;
  }

 private:
  static constexpr const char* kVariables[] = {"LC_ALL", "LC_NUMERIC", "LANG", "LOCPATH"};
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
  testing::TempDir locales_;
  const std::string directory_ = locales_.path().string();
};

TEST_F(DecimalSeparator, IsThePointInTheCLocale) {
  setenv("LC_ALL", "C", 1);
  EXPECT_EQ(locale_decimal_separator(), '.');
  setenv("LC_ALL", "C.UTF-8", 1);
  EXPECT_EQ(locale_decimal_separator(), '.');
}

TEST_F(DecimalSeparator, IsThePointWhenTheLocaleCannotBeRead) {
  setenv("LC_ALL", "xx_NOWHERE.UTF-8", 1);
  EXPECT_EQ(locale_decimal_separator(), '.');
}

TEST_F(DecimalSeparator, FollowsTheUsersLocaleWithoutChangingTheProcess) {
  if (!compile_locale("de_DE")) GTEST_SKIP() << "localedef cannot build de_DE here";
  setenv("LC_NUMERIC", "de_DE.UTF-8", 1);
  EXPECT_EQ(locale_decimal_separator(), ',');
  EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
  EXPECT_STREQ(std::localeconv()->decimal_point, ".");
}

TEST_F(DecimalSeparator, IsThePointWhenTheSymbolIsNoSingleCharacterByte) {
  // U+066B takes two bytes in UTF-8; its first byte alone would corrupt the results file.
  if (!compile_locale("ps_AF")) GTEST_SKIP() << "localedef cannot build ps_AF here";
  setenv("LC_ALL", "ps_AF.UTF-8", 1);
  const locale_t numeric = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
  ASSERT_NE(numeric, static_cast<locale_t>(0));
  EXPECT_STREQ(nl_langinfo_l(RADIXCHAR, numeric), "\xd9\xab");  // the locale really is read
  freelocale(numeric);
  EXPECT_EQ(locale_decimal_separator(), '.');
}

// A byte that would read as part of a number or break a line is never the separator, whether the
// user gives it or a locale's symbol does.
struct SymbolCase {
  const char* name;
  const char* symbol;
  char separator;
};

class SeparatorFromSymbol : public ::testing::TestWithParam<SymbolCase> {};

TEST_P(SeparatorFromSymbol, TakesTheFirstByteOnlyWhenItKeepsTheLayout) {
  const SymbolCase& c = GetParam();
  EXPECT_EQ(separator_from_symbol(c.symbol), c.separator);
  if (c.symbol != nullptr && c.symbol[0] != '\0' && c.symbol[1] == '\0') {
    EXPECT_EQ(keeps_line_layout(c.symbol[0]), c.separator == c.symbol[0]);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Symbols, SeparatorFromSymbol,
    ::testing::Values(SymbolCase{"point", ".", '.'}, SymbolCase{"comma", ",", ','},
                      SymbolCase{"apostrophe", "'", '\''},
                      SymbolCase{"latin1_middle_dot", "\xb7", '\xb7'},
                      SymbolCase{"null", nullptr, '.'}, SymbolCase{"empty", "", '.'},
                      SymbolCase{"two_byte_character", "\xd9\xab", '.'},
                      SymbolCase{"digit_zero", "0", '.'}, SymbolCase{"digit_five", "5", '.'},
                      SymbolCase{"digit_nine", "9", '.'}, SymbolCase{"minus", "-", '.'},
                      SymbolCase{"plus", "+", '.'}, SymbolCase{"space", " ", '.'},
                      SymbolCase{"tab", "\t", '.'}, SymbolCase{"carriage_return", "\r", '.'},
                      SymbolCase{"line_feed", "\n", '.'}, SymbolCase{"escape", "\x1b", '.'},
                      SymbolCase{"delete", "\x7f", '.'}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zentrel
