#pragma once

// The commands' option parser: each command lists its options once, in a table of entries that
// say how an option is spelled, whether it takes a value, what it does with it and how --help
// lists it. getopt_long reads the command line (so unambiguous abbreviations work as users
// expect), the entries do the rest. Options that several commands share are in
// cli/shared_options.h.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "batch/command_text.h"
#include "decimal/whole_number.h"

namespace zentrel {

// What an entry asks of the scan after it took its option.
struct OptionOutcome {
  enum class Kind { Next, Stop, Refuse } kind = Kind::Next;
  std::string message;  // for Refuse: what was wrong, without a full stop

  static OptionOutcome next() { return {}; }
  static OptionOutcome stop() { return {Kind::Stop, ""}; }
  static OptionOutcome refuse(std::string message) { return {Kind::Refuse, std::move(message)}; }
};

// How --help lists an option: "      --seed N          seed ..." with its meaning from the column
// kHelpColumn on.
inline constexpr std::size_t kHelpColumn = 24;
// The widest a help line grows before its meaning is broken between words.
inline constexpr std::size_t kHelpWidth = 96;

struct OptionHelp {
  std::string section;  // the part of --help that lists it; empty: not listed
  std::string value;    // the value's name ("N", "FILE"); empty for a switch
  // As printed, its lines broken by '\n'; one that starts with '\n' starts below the name, as
  // does one whose name is too long for the column.
  std::string meaning;
  std::string label = "";  // what is listed instead of "--NAME VALUE"
};

template <class Options>
struct OptionEntry {
  std::string name;     // the long option, without "--"
  char short_name = 0;  // a one-letter form, or 0
  bool takes_value = true;
  std::function<OptionOutcome(Options&, const std::string& value)> apply;
  OptionHelp help = {};
};

// The spelling of an option, without what it does.
struct OptionSpelling {
  std::string name;
  char short_name = 0;
  bool takes_value = true;
};

// Reads argv with getopt_long and calls `take(entry, value)` for each option found, in order.
// Returns the message for a refused option, an unexpected argument, or what `take` refused;
// nothing once the line is read or `take` stopped.
std::optional<std::string> scan_options(
    int argc, char** argv, const std::vector<OptionSpelling>& spellings,
    const std::function<OptionOutcome(std::size_t entry, const std::string& value)>& take);

// scan_options for a command that also takes operands: the words that are not options (and every
// word after "--") go to `operand` in order, and `take` is told also the words [first, end) of
// argv its option and value stand in.
std::optional<std::string> scan_options_and_operands(
    int argc, char** argv, const std::vector<OptionSpelling>& spellings,
    const std::function<OptionOutcome(std::size_t entry, const std::string& value, int first,
                                      int end)>& take,
    const std::function<void(const std::string& operand)>& operand);

// Which words of argv hold the options named in `names` (long names) and their values, however
// they are spelled ("--jobs 2", "--jobs=2", "--jo 2"), as scan_options reads the line: the value
// of another option that happens to read "--quiet" is not marked.
std::vector<bool> words_of_options(int argc, char** argv,
                                   const std::vector<OptionSpelling>& spellings,
                                   const std::vector<std::string>& names);

template <class Options>
std::vector<OptionSpelling> spellings_of(const std::vector<OptionEntry<Options>>& table) {
  std::vector<OptionSpelling> spellings;
  for (const OptionEntry<Options>& entry : table)
    spellings.push_back({entry.name, entry.short_name, entry.takes_value});
  return spellings;
}

// Reads argv into `options` with the table; returns the message when the line is refused.
template <class Options>
std::optional<std::string> parse_options(int argc, char** argv,
                                         const std::vector<OptionEntry<Options>>& table,
                                         Options& options) {
  return scan_options(argc, argv, spellings_of(table),
                      [&](std::size_t entry, const std::string& value) {
                        return table[entry].apply(options, value);
                      });
}

// The help line or lines of one option.
std::string option_help_lines(const OptionSpelling& spelling, const OptionHelp& help);

// The help lines of the table's options in `section`, in the table's order.
template <class Options>
std::string options_help(const std::vector<OptionEntry<Options>>& table,
                         const std::string& section) {
  std::string help;
  for (const OptionEntry<Options>& entry : table)
    if (entry.help.section == section)
      help += option_help_lines({entry.name, entry.short_name, entry.takes_value}, entry.help);
  return help;
}

// The options that cannot change what a command computes or writes, only how it runs and what it
// says while it does: the commands' echoes in the charts and the report leave them out, so that
// those stay the same bytes whatever they are.
inline const std::vector<std::string> kResultFreeOptions{"jobs", "quiet", "resume", "verbose"};

// The command as typed (typed_command) without the result-free options and their values.
template <class Options>
std::string result_command(int argc, char** argv, const std::vector<OptionEntry<Options>>& table) {
  return typed_command(argc, argv,
                       words_of_options(argc, argv, spellings_of(table), kResultFreeOptions));
}

// "a whole number from 0 to 10"
std::string whole_number_range(uint64_t smallest, uint64_t largest);

// "--seed needs a whole number from 0 to 10, not "x"": `label` names the option.
std::string whole_number_refusal(const std::string& label, uint64_t smallest, uint64_t largest,
                                 const std::string& value);

// `text` with each "{range}" replaced by "SMALLEST to LARGEST".
std::string with_range(std::string text, uint64_t smallest, uint64_t largest);

// --NAME N: a whole number from `smallest` to `largest`, given to `set`. The help's "{range}"
// stands for the range.
template <class Options>
OptionEntry<Options> whole_number_option(std::string name, uint64_t smallest, uint64_t largest,
                                         std::function<void(Options&, uint64_t)> set,
                                         OptionHelp help = {}) {
  help.meaning = with_range(help.meaning, smallest, largest);
  return {
      name, 0, true,
      [=](Options& options, const std::string& value) {
        const auto number = parse_whole(value, smallest, largest);
        if (!number)
          return OptionOutcome::refuse(whole_number_refusal("--" + name, smallest, largest, value));
        set(options, *number);
        return OptionOutcome::next();
      },
      help};
}

// --NAME TEXT: any text but the empty one, which is refused as "--NAME needs `what`".
template <class Options>
OptionEntry<Options> named_path_option(std::string name, std::string what,
                                       std::function<void(Options&, const std::string&)> set,
                                       OptionHelp help = {}) {
  return {name, 0, true,
          [=](Options& options, const std::string& value) {
            if (value.empty()) return OptionOutcome::refuse("--" + name + " needs " + what);
            set(options, value);
            return OptionOutcome::next();
          },
          std::move(help)};
}

// --NAME TEXT: any text, given to `set`.
template <class Options>
OptionEntry<Options> text_option(std::string name,
                                 std::function<void(Options&, const std::string&)> set,
                                 OptionHelp help = {}) {
  return {name, 0, true,
          [=](Options& options, const std::string& value) {
            set(options, value);
            return OptionOutcome::next();
          },
          std::move(help)};
}

// --NAME without a value: `set` is called, then the scan goes on (or stops when `stops`).
template <class Options>
OptionEntry<Options> switch_option(std::string name, std::function<void(Options&)> set,
                                   bool stops = false, char short_name = 0, OptionHelp help = {}) {
  return {name, short_name, false,
          [=](Options& options, const std::string&) {
            set(options);
            return stops ? OptionOutcome::stop() : OptionOutcome::next();
          },
          std::move(help)};
}

}  // namespace zentrel
