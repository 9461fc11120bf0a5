// The commands' option parser: how getopt_long's spellings reach the entries, and the messages
// for what it refuses.

#include "cli/option_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentrel {
namespace {

// What the entries of table() write into. Only output and outline are noted as "name=value"; plots
// adds its bare value and help the word "help". quiet and seed have fields of their own and leave
// no trace in taken.
struct Seen {
  std::vector<std::string> taken;  // "name=value" in order
  bool quiet = false;
  uint64_t seed = 0;
};

// Builds a fresh table at each call. output and outline share the prefix "out", so --outp picks
// one and --out neither; the seed's lower limit of 5 leaves room to test a number that is too
// small.
std::vector<OptionEntry<Seen>> table() {
  // The inner lambda holds its own copy of name, because the entry's action is called after note
  // has returned.
  const auto note = [](std::string name) {
    return [name](Seen& seen, const std::string& value) {
      seen.taken.push_back(name + "=" + value);
      return OptionOutcome::next();
    };
  };
  // The plain entries give name, short letter (0 for none), whether a value is taken, and the
  // action. The true passed for help makes it stop the scan, on which the cases with words after
  // -h rely.
  return {
      {"output", 0, true, note("output")},
      {"outline", 0, true, note("outline")},
      switch_option<Seen>("quiet", [](Seen& seen) { seen.quiet = true; }),
      whole_number_option<Seen>("seed", 5, 10, [](Seen& seen, uint64_t n) { seen.seed = n; }),
      named_path_option<Seen>("plots", "a folder name",
                              [](Seen& seen, const std::string& v) { seen.taken.push_back(v); }),
      switch_option<Seen>(
          "help", [](Seen& seen) { seen.taken.push_back("help"); }, true, 'h'),
  };
}

// An empty refusal means that the line must be accepted, and only then is taken compared. A case
// that expects a refusal therefore leaves taken out.
struct Case {
  const char* name;
  std::vector<std::string> arguments;
  std::string refusal;                  // empty: accepted
  std::vector<std::string> taken = {};  // when accepted
};

class OptionTable : public ::testing::TestWithParam<Case> {};

TEST_P(OptionTable, ReadsOrRefusesTheLine) {
  std::vector<std::string> words = {"program"};
  words.insert(words.end(), GetParam().arguments.begin(), GetParam().arguments.end());
  // The pointers are taken once words is complete: adding a word later could move the strings and
  // leave them dangling. The closing null pointer follows the convention for argv and is not
  // counted in argc.
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  Seen seen;
  const auto refusal = parse_options(static_cast<int>(words.size()), argv.data(), table(), seen);
  EXPECT_EQ(refusal.value_or(""), GetParam().refusal);
  // After a refusal, what the options before it left in seen is not checked.
  if (GetParam().refusal.empty()) {
    EXPECT_EQ(seen.taken, GetParam().taken);
  }
}

// "-xh" is refused at x, before h can stop the scan, while "-hx" stops at h and x is not looked
// at. 18446744073709551616 is 2^64, one more than a uint64_t holds, so it must be refused and not
// wrap to 0. "--plots=" does give a value, an empty one, hence a message other than that for a
// missing value. The bytes e2 80 a6 are the ellipsis in UTF-8, added after the cut; for an unknown
// option the two dashes count among the 80 characters, which leaves 78 letters.
INSTANTIATE_TEST_SUITE_P(
    Lines, OptionTable,
    ::testing::Values(
        Case{"ValuesInOrder", {"--output", "a", "--outline=b"}, "", {"output=a", "outline=b"}},
        Case{"UnambiguousAbbreviation", {"--outp", "a"}, "", {"output=a"}},
        Case{"AmbiguousAbbreviation", {"--out", "a"}, "unknown or ambiguous option --out"},
        Case{"UnknownLongOption", {"--bogus"}, "unknown or ambiguous option --bogus"},
        Case{"UnknownShortOption", {"-x"}, "unknown option -x"},
        Case{"UnknownShortOptionInACluster", {"-xh"}, "unknown option -x"},
        Case{"HelpInAClusterStopsTheScan", {"-hx"}, "", {"help"}},
        Case{"MissingValue", {"--output"}, "option --output needs a value"},
        Case{"SwitchGivenAValue", {"--quiet=yes"}, "option --quiet takes no value"},
        Case{"UnexpectedArgument", {"--quiet", "stray"}, "unexpected argument \"stray\""},
        Case{"StopEndsTheScan", {"-h", "--bogus", "stray"}, "", {"help"}},
        Case{"WholeNumberBelowRange",
             {"--seed", "4"},
             "--seed needs a whole number from 5 to 10, not \"4\""},
        Case{"WholeNumberWithASign",
             {"--seed", "+6"},
             "--seed needs a whole number from 5 to 10, not \"+6\""},
        Case{"WholeNumberPastTwoToThe64",
             {"--seed", "18446744073709551616"},
             "--seed needs a whole number from 5 to 10, not \"18446744073709551616\""},
        Case{"EmptyPath", {"--plots="}, "--plots needs a folder name"},
        // Whatever the user typed is quoted by its first 80 characters at most.
        Case{"LongUnexpectedArgumentQuotedInPart",
             {std::string(100'000, 'a')},
             "unexpected argument \"" + std::string(80, 'a') + "\xe2\x80\xa6\""},
        Case{"LongWholeNumberQuotedInPart",
             {"--seed", std::string(1000, '9')},
             "--seed needs a whole number from 5 to 10, not \"" + std::string(80, '9') +
                 "\xe2\x80\xa6\""},
        Case{"LongUnknownOptionQuotedInPart",
             {"--" + std::string(500, 'z')},
             "unknown or ambiguous option --" + std::string(78, 'z') + "\xe2\x80\xa6"},
        Case{"AnEmptyLine", {}, "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OptionTable, TakesWholeNumbersAtBothEndsOfTheRange) {
  // 5 and 10 show that both limits are included. "007" must be read as decimal 7, with its leading
  // zeros accepted.
  for (const char* text : {"5", "10", "007"}) {
    std::string program = "program", option = "--seed", value = text;
    char* argv[] = {program.data(), option.data(), value.data(), nullptr};
    Seen seen;
    EXPECT_EQ(parse_options(3, argv, table(), seen), std::nullopt) << text;
    EXPECT_EQ(seen.seed, std::stoull(text));
  }
}

// getopt_long keeps its position in global variables. A second parse in the same process that did
// not reset them would start past --quiet, and the new Seen would keep quiet false.
TEST(OptionTable, ScansAfreshEachTime) {
  std::string program = "program", quiet = "--quiet";
  char* argv[] = {program.data(), quiet.data(), nullptr};
  for (int i = 0; i < 2; ++i) {
    Seen seen;
    EXPECT_EQ(parse_options(2, argv, table(), seen), std::nullopt);
    EXPECT_TRUE(seen.quiet);
  }
}

// The words as argv, ended by a null pointer; they must outlive it.
std::vector<char*> argv_of(std::vector<std::string>& words) {
  // The pointers lead into the caller's own strings, which is why words comes by reference: with a
  // copy they would dangle on return. Changing words afterwards can invalidate them too.
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  return argv;
}

// Strips the actions from table(), for the functions that need only names, short letters and
// whether a value follows. Deriving the list keeps it in step with the entries that parse_options
// reads.
std::vector<OptionSpelling> table_spellings() {
  std::vector<OptionSpelling> spellings;
  for (const OptionEntry<Seen>& entry : table())
    spellings.push_back({entry.name, entry.short_name, entry.takes_value});
  return spellings;
}

// echo is the whole command expected back, with the program's name and any quoting a shell would
// need.
struct EchoCase {
  const char* name;
  std::vector<std::string> arguments;
  std::string echo;
};

class ResultCommand : public ::testing::TestWithParam<EchoCase> {};

// The echo leaves out --quiet (and the seed, here named as if it changed nothing) however they
// are spelled, and only where the scan reads them as options.
TEST_P(ResultCommand, LeavesOutTheOptionsThatChangeNoResult) {
  // The path has a folder so that the test shows it dropped: the echoes begin with plain
  // "program".
  std::vector<std::string> words = {"/usr/bin/program"};
  words.insert(words.end(), GetParam().arguments.begin(), GetParam().arguments.end());
  std::vector<char*> argv = argv_of(words);
  const std::vector<OptionSpelling> spellings = table_spellings();
  const int argc = static_cast<int>(words.size());
  // Two steps: words_of_options finds the words in which the named options and their values stand,
  // and typed_command writes the line without them. The names are given in full, and abbreviations
  // in argv are still matched to them.
  EXPECT_EQ(typed_command(argc, argv.data(),
                          words_of_options(argc, argv.data(), spellings, {"quiet", "seed"})),
            GetParam().echo);
  // result_command must equal the same two steps with kResultFreeOptions. Building the expected
  // text from that list lets the check hold whatever options the list names.
  EXPECT_EQ(result_command(argc, argv.data(), table()),
            typed_command(argc, argv.data(),
                          words_of_options(argc, argv.data(), spellings, kResultFreeOptions)));
}

// "--se 7" loses both words, "--seed=7" its single one. In "--output --quiet --quiet" the first
// --quiet is the value of --output and stays; only the second is an option and goes. 'a b' gets
// quotes for its blank, so the echo still reads as one value.
INSTANTIATE_TEST_SUITE_P(
    Lines, ResultCommand,
    ::testing::Values(
        EchoCase{"nothing_left_out", {"--output", "a b"}, "program --output 'a b'"},
        EchoCase{"value_apart", {"--seed", "7", "--output", "x"}, "program --output x"},
        EchoCase{"value_joined", {"--output", "x", "--seed=7"}, "program --output x"},
        EchoCase{"abbreviated", {"--se", "7", "--qu", "--output", "x"}, "program --output x"},
        EchoCase{"value_that_looks_like_the_option",
                 {"--output", "--quiet", "--quiet"},
                 "program --output --quiet"},
        EchoCase{"short_form_kept", {"--quiet", "-h"}, "program -h"}),
    [](const ::testing::TestParamInfo<EchoCase>& info) { return std::string(info.param.name); });

// operands and option_words are compared only when refusal is empty, so the refused cases leave
// both lists empty whatever the scan met before it stopped.
struct OperandCase {
  const char* name;
  std::vector<std::string> arguments;
  std::vector<std::string> operands;
  std::vector<std::string> option_words;  // the words each option and its value stand in
  std::string refusal = "";
};

class OptionsAndOperands : public ::testing::TestWithParam<OperandCase> {};

// Operands may come anywhere, keep their order, and are never taken for an option's value or
// the other way round; after "--" every word is an operand.
TEST_P(OptionsAndOperands, TellsOperandsFromOptionsAndTheirWords) {
  // Stands in for the program's name at argv[0], which the scan passes over: it is expected in
  // neither list.
  std::vector<std::string> words = {"merge"};
  words.insert(words.end(), GetParam().arguments.begin(), GetParam().arguments.end());
  std::vector<char*> argv = argv_of(words);
  const std::vector<OptionSpelling> spellings = table_spellings();
  std::vector<std::string> operands;
  std::vector<std::string> option_words;
  // Each option is reported with the half-open range of words it fills: two for "--output x", one
  // for "--output=x" or a switch. Copying the words from argv at those positions shows that the
  // range covers the option and its value and no operand.
  const auto refusal = scan_options_and_operands(
      static_cast<int>(words.size()), argv.data(), spellings,
      [&](std::size_t, const std::string&, int first, int end) {
        for (int w = first; w < end; ++w) option_words.emplace_back(argv[w]);
        return OptionOutcome::next();
      },
      [&](const std::string& operand) { operands.push_back(operand); });
  EXPECT_EQ(refusal.value_or(""), GetParam().refusal);
  // A refusal can come after some words were already reported, as with "a" before "--bogus", so
  // the lists are not compared then.
  if (refusal) return;
  EXPECT_EQ(operands, GetParam().operands);
  EXPECT_EQ(option_words, GetParam().option_words);
}

// In "--output a b" the first word after the option is its value and only b is an operand. The
// "--" itself appears in neither list, and the "--quiet" and "-h" after it come back as operands.
// Abbreviations are reported as typed, "--outl" and not "--outline".
INSTANTIATE_TEST_SUITE_P(
    Lines, OptionsAndOperands,
    ::testing::Values(
        OperandCase{"operands_only", {"a", "b"}, {"a", "b"}, {}},
        OperandCase{"between_options",
                    {"a", "--output", "x", "b", "--quiet", "c"},
                    {"a", "b", "c"},
                    {"--output", "x", "--quiet"}},
        OperandCase{"joined_and_abbreviated",
                    {"--output=x", "a", "--outl", "y"},
                    {"a"},
                    {"--output=x", "--outl", "y"}},
        OperandCase{"a_value_like_an_operand", {"--output", "a", "b"}, {"b"}, {"--output", "a"}},
        OperandCase{
            "after_the_end_of_options", {"a", "--", "--quiet", "-h"}, {"a", "--quiet", "-h"}, {}},
        OperandCase{
            "unknown_option", {"a", "--bogus"}, {}, {}, "unknown or ambiguous option --bogus"},
        OperandCase{"ambiguous", {"--out", "x", "a"}, {}, {}, "unknown or ambiguous option --out"}),
    [](const ::testing::TestParamInfo<OperandCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zentrel
