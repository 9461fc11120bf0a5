// How --help lists an option: the name and value, the meaning from the column kHelpColumn on, its
// lines indented to that column; and the help the shared options carry.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/option_table.h"
#include "cli/shared_options.h"

namespace zentrel {
namespace {

// The comparison is exact, so lines must hold the final newline and the exact run of blanks. name
// becomes the test's suffix and has to be unique, made of letters, digits and underscores.
struct HelpCase {
  const char* name;
  OptionSpelling spelling;
  OptionHelp help;
  std::string lines;
};

class OptionHelpLines : public ::testing::TestWithParam<HelpCase> {};

TEST_P(OptionHelpLines, PutTheMeaningInItsColumn) {
  EXPECT_EQ(option_help_lines(GetParam().spelling, GetParam().help), GetParam().lines);
}

// As wide as the indent before the meaning: "  -h, --help" is 12 characters and is padded with 12
// blanks to reach 24.
const std::string kColumn(24, ' ');

// Widths count the six leading characters: "--sensitivity FILE" ends at 6 + 18 = 24 and pushes its
// meaning two blanks past the column, while "--supplement-ages A" ends at 25. "--harvest-males N"
// goes below because its meaning begins with a newline. In own_label the fourth help field
// replaces both the name and the value name, so --max-age and TEXT are absent from the line.
INSTANTIATE_TEST_SUITE_P(
    Lines, OptionHelpLines,
    ::testing::Values(
        HelpCase{"switch",
                 {"quiet", 0, false},
                 {"o", "", "print no summary"},
                 "      --quiet           print no summary\n"},
        HelpCase{"short_form",
                 {"help", 'h', false},
                 {"o", "", "print this help"},
                 "  -h, --help            print this help\n"},
        HelpCase{"continued",
                 {"seed", 0, true},
                 {"o", "N", "one\ntwo"},
                 "      --seed N          one\n" + kColumn + "two\n"},
        // 24 characters still leave two blanks before the meaning; 25 take the next line.
        HelpCase{"name_filling_the_column",
                 {"sensitivity", 0, true},
                 {"o", "FILE", "ranks"},
                 "      --sensitivity FILE  ranks\n"},
        HelpCase{"name_past_the_column",
                 {"supplement-ages", 0, true},
                 {"o", "A", "age\nmore"},
                 "      --supplement-ages A\n" + kColumn + "age\n" + kColumn + "more\n"},
        HelpCase{"meaning_asked_below",
                 {"harvest-males", 0, true},
                 {"o", "N", "\nmales"},
                 "      --harvest-males N\n" + kColumn + "males\n"},
        HelpCase{"own_label",
                 {"max-age", 0, true},
                 {"o", "TEXT", "as in a study", "--a, --b T"},
                 "      --a, --b T        as in a study\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OptionHelp, TheRangeComesFromTheLimits) {
  // Both placeholders in one text are filled. The upper limit, 2^32 - 1, does not fit a signed
  // 32-bit integer, so the limits need a wider type.
  EXPECT_EQ(with_range("seed ({range}); or {range}", 0, 4294967295),
            "seed (0 to 4294967295); or 0 to 4294967295");
  EXPECT_EQ(with_range("no range", 1, 2), "no range");
  struct Line {
    uint64_t n = 0;
  };
  // The entry fills {range} from the same two limits it is built with, so the help cannot name a
  // range other than the one passed here.
  const auto entry = whole_number_option<Line>("max-runs", 1, 1'000'000,
                                               [](Line& line, uint64_t n) { line.n = n; },
                                               {"search", "N", "most runs, {range}"});
  EXPECT_EQ(entry.help.meaning, "most runs, 1 to 1000000");
}

// The sections list their entries in the table's order and nothing else; an entry without a
// section (the hidden alias --h) is never listed.
TEST(OptionHelp, ASectionListsItsEntriesInOrder) {
  struct Line {
    CommandAction action = CommandAction::Run;
    bool quiet = false;
  };
  // quiet stands first in the table but belongs to section b, and loud to a, so neither listing
  // can pass by printing the table as it is.
  std::vector<OptionEntry<Line>> table = {
      switch_option<Line>("quiet", [](Line& line) { line.quiet = true; }, false, 0,
                          {"b", "", "say less"}),
      switch_option<Line>("loud", [](Line&) {}, false, 0, {"a", "", "say more"})};
  // The returned vector lives until the loop ends, so its entries can be moved from. Appending
  // them after quiet is what puts --help second in section b.
  for (OptionEntry<Line>& entry : help_options<Line>("b")) table.push_back(std::move(entry));
  EXPECT_EQ(options_help(table, "a"), "      --loud            say more\n");
  EXPECT_EQ(options_help(table, "b"),
            "      --quiet           say less\n"
            "  -h, --help            print this help and exit\n");
}

struct Texts {
  ParameterTexts texts = initial_parameter_texts();
};

TEST(OptionHelp, TheParametersCarryTheirDefaults) {
  // The first callback would take a value and is not run here, since the table is only listed. The
  // second gives the help of each parameter: the expected lines show that its last text becomes
  // the meaning of --n-sim, whose value stays TEXT, while the others show VALUES.
  const auto table = parameter_options<Texts>(
      [](Texts&, const InputDescription&, const std::string&) { return OptionOutcome::next(); },
      [](const InputDescription& parameter) {
        return parameter_help(parameter, "VALUES", "runs of every set");
      });
  const std::string help = options_help(table, "parameters");
  // Cuts out the first line with its newline, so --n-ini must lead the section. Were there no
  // newline, npos + 1 would wrap to 0 and the empty string would fail the comparison.
  EXPECT_EQ(help.substr(0, help.find('\n') + 1),
            "      --n-ini VALUES    initial population size (default 30)\n");
  // Searched for anywhere in the help, so the place of this parameter in the list is left free.
  EXPECT_NE(help.find("      --n-sim TEXT      runs of every set (default 10)\n"),
            std::string::npos);
  EXPECT_NE(help.find("      --alpha-r VALUES  AlphaR (default 0.0001)\n"), std::string::npos);
}

// The scenario's lines keep two blanks before the meaning or take the next line, whatever the
// length of the name.
TEST(OptionHelp, TheScenarioCarriesItsDefaults) {
  const auto table = scenario_options<Texts>(
      [](Texts&, const InputDescription&, const std::string&) { return OptionOutcome::next(); });
  const std::string help = options_help(table, "scenario");
  // "--ev-smax SD" ends at 18, and six blanks bring the meaning to 24.
  EXPECT_EQ(help.substr(0, help.find('\n') + 1),
            "      --ev-smax SD      SD of a year's Smax (a Beta with mean Smax) (default 0)\n");
  // "--catastrophe-p P" ends at 23, which would leave a single blank before the column, so the
  // meaning is expected on the next line.
  EXPECT_NE(help.find("      --catastrophe-p P\n" + kColumn +
                      "probability of a catastrophe in a year (default 0)\n"),
            std::string::npos);
}

}  // namespace
}  // namespace zentrel
