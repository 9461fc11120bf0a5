// A command as a user would type it: the program, then each argument as one shell word, quoted
// only when it holds a character a shell would read.

#include "batch/command_text.h"

#include <gtest/gtest.h>

#include "batch/scenario_texts.h"

namespace zentrel {
namespace {

struct WordsCase {
  const char* name;
  std::vector<std::string> arguments;
  const char* expected;
};

class TypedWords : public testing::TestWithParam<WordsCase> {};

TEST_P(TypedWords, QuoteEachWordAsAShellReadsIt) {
  EXPECT_EQ(typed_words("zentrel-study", GetParam().arguments), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TypedWords,
    testing::Values(
        WordsCase{"ProgramAlone", {}, "zentrel-study"},
        WordsCase{"SafeWords",
                  {"--seed", "5", "--n-ini", "10:30:10", "--csv=t.csv"},
                  "zentrel-study --seed 5 --n-ini 10:30:10 --csv=t.csv"},
        WordsCase{"BlankAndEmpty", {"--csv", "a b.csv", ""}, "zentrel-study --csv 'a b.csv' ''"},
        WordsCase{"QuoteInsideAWord",
                  {"--report", "it's.html"},
                  "zentrel-study --report 'it'\\''s.html'"},
        WordsCase{"ShellCharacters",
                  {"--design", "-", "--plots", "$HOME;x"},
                  "zentrel-study --design - --plots '$HOME;x'"}),
    [](const testing::TestParamInfo<WordsCase>& info) { return std::string(info.param.name); });

// A switch replays as its option alone when on, and not at all when off; its fellow options with
// their values.
TEST(ReplayCommand, ASwitchIsItsOptionAloneWhenOn) {
  ScenarioTexts scenario = off_scenario_texts();
  const std::string plain = replay_command(7, initial_parameter_texts(), &scenario);
  scenario[scenario_index("genetics")] = "no";
  EXPECT_EQ(replay_command(7, initial_parameter_texts(), &scenario), plain);
  scenario[scenario_index("genetics")] = "yes";
  scenario[scenario_index("loci")] = "4";
  EXPECT_EQ(replay_command(7, initial_parameter_texts(), &scenario),
            plain + " --genetics --loci 4");
  scenario[scenario_index("genetics")] = "1";
  EXPECT_EQ(replay_command(7, initial_parameter_texts(), &scenario),
            plain + " --genetics --loci 4");
}

}  // namespace
}  // namespace zentrel
