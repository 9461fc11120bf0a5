#include "cli/option_table.h"

#include <getopt.h>

#include <algorithm>

#include "text/input_excerpt.h"

namespace zentrel {

namespace {

// getopt_long returns kFirstCode plus an entry's place for its long option.
constexpr int kFirstCode = 256;

// The message for an option getopt_long refused with '?' or ':', `offending` the word it stopped
// at.
std::string refused_option_message(int code, const std::vector<option>& table,
                                   const std::string& offending) {
  if (code == ':') return "option " + shortened_text(offending) + " needs a value";
  if (optopt != 0 && optopt < kFirstCode)  // a short option, possibly inside a cluster
    return "unknown option -" + std::string(1, static_cast<char>(optopt));
  for (const option& known : table)  // a switch given a value (--quiet=x)
    if (known.name != nullptr && known.val == optopt)
      return "option --" + std::string(known.name) + " takes no value";
  return "unknown or ambiguous option " + shortened_text(offending);
}

// scan_options, telling `take` also the words the option and its value stand in: [first, end).
// An option inside a cluster of short options stands in no word of its own but the last.
// With `operand`, the words that are not options go to it in order (getopt_long's "-" mode, which
// returns them as code 1); without, the first of them is refused.
std::optional<std::string> scan_words(
    int argc, char** argv, const std::vector<OptionSpelling>& spellings,
    const std::function<OptionOutcome(std::size_t entry, const std::string& value, int first,
                                      int end)>& take,
    const std::function<void(const std::string&)>* operand = nullptr) {
  std::vector<option> table;
  // A missing value returns ':', not '?'.
  std::string short_options = operand != nullptr ? "-:" : ":";
  for (std::size_t i = 0; i < spellings.size(); ++i) {
    const OptionSpelling& spelling = spellings[i];
    table.push_back({spelling.name.c_str(), spelling.takes_value ? required_argument : no_argument,
                     nullptr, kFirstCode + static_cast<int>(i)});
    if (spelling.short_name != 0) {
      short_options += spelling.short_name;
      if (spelling.takes_value) short_options += ':';
    }
  }
  table.push_back({nullptr, 0, nullptr, 0});

  opterr = 0;  // the messages name the option themselves
  optind = 0;  // a fresh scan, also when called again
  for (;;) {
    const int first = std::max(optind, 1);
    const int code = getopt_long(argc, argv, short_options.c_str(), table.data(), nullptr);
    if (code == -1) break;
    if (code == 1 && operand != nullptr) {
      (*operand)(optarg);
      continue;
    }
    std::size_t entry = spellings.size();
    if (code >= kFirstCode) {
      entry = static_cast<std::size_t>(code - kFirstCode);
    } else if (code != '?' && code != ':') {
      entry = static_cast<std::size_t>(
          std::find_if(spellings.begin(), spellings.end(),
                       [code](const OptionSpelling& s) { return s.short_name == code; }) -
          spellings.begin());
    }
    if (entry >= spellings.size()) return refused_option_message(code, table, argv[optind - 1]);
    const OptionOutcome outcome = take(entry, optarg != nullptr ? optarg : "", first, optind);
    if (outcome.kind == OptionOutcome::Kind::Refuse) return outcome.message;
    if (outcome.kind == OptionOutcome::Kind::Stop) return std::nullopt;
  }
  if (operand != nullptr)
    for (; optind < argc; ++optind) (*operand)(argv[optind]);  // after "--"
  else if (optind < argc)
    return "unexpected argument \"" + shortened_text(argv[optind]) + "\"";
  return std::nullopt;
}

}  // namespace

std::optional<std::string> scan_options_and_operands(
    int argc, char** argv, const std::vector<OptionSpelling>& spellings,
    const std::function<OptionOutcome(std::size_t entry, const std::string& value, int first,
                                      int end)>& take,
    const std::function<void(const std::string& operand)>& operand) {
  return scan_words(argc, argv, spellings, take, &operand);
}

std::optional<std::string> scan_options(
    int argc, char** argv, const std::vector<OptionSpelling>& spellings,
    const std::function<OptionOutcome(std::size_t entry, const std::string& value)>& take) {
  return scan_words(
      argc, argv, spellings,
      [&](std::size_t entry, const std::string& value, int, int) { return take(entry, value); });
}

std::vector<bool> words_of_options(int argc, char** argv,
                                   const std::vector<OptionSpelling>& spellings,
                                   const std::vector<std::string>& names) {
  std::vector<bool> marked(static_cast<std::size_t>(std::max(argc, 0)), false);
  scan_words(argc, argv, spellings, [&](std::size_t entry, const std::string&, int first, int end) {
    if (std::find(names.begin(), names.end(), spellings[entry].name) != names.end())
      for (int word = first; word < end; ++word) marked[static_cast<std::size_t>(word)] = true;
    return OptionOutcome::next();
  });
  return marked;
}

std::string whole_number_range(uint64_t smallest, uint64_t largest) {
  return "a whole number from " + std::to_string(smallest) + " to " + std::to_string(largest);
}

std::string whole_number_refusal(const std::string& label, uint64_t smallest, uint64_t largest,
                                 const std::string& value) {
  return label + " needs " + whole_number_range(smallest, largest) + ", not \"" +
         shortened_text(value) + "\"";
}

std::string with_range(std::string text, uint64_t smallest, uint64_t largest) {
  const std::string range = std::to_string(smallest) + " to " + std::to_string(largest);
  for (std::size_t at = text.find("{range}"); at != std::string::npos;
       at = text.find("{range}", at + range.size()))
    text.replace(at, 7, range);
  return text;
}

std::string option_help_lines(const OptionSpelling& spelling, const OptionHelp& help) {
  std::string lines =
      help.label.empty()
          ? (spelling.short_name != 0 ? "  -" + std::string(1, spelling.short_name) + ", --"
                                      : std::string("      --")) +
                spelling.name + (help.value.empty() ? "" : " " + help.value)
          : "      " + help.label;
  std::string meaning = help.meaning;
  if (lines.size() > kHelpColumn || (!meaning.empty() && meaning.front() == '\n')) {
    if (!meaning.empty() && meaning.front() == '\n') meaning.erase(0, 1);
    lines += "\n" + std::string(kHelpColumn, ' ');
  } else {
    lines.resize(std::max(lines.size() + 2, kHelpColumn), ' ');
  }
  // Each line of the meaning, broken between words where it would pass kHelpWidth.
  std::size_t column = lines.size() - lines.rfind('\n') - 1;
  std::size_t start = 0;
  while (start <= meaning.size()) {
    const std::size_t end = std::min(meaning.find('\n', start), meaning.size());
    std::string_view rest(meaning.data() + start, end - start);
    while (column + rest.size() > kHelpWidth) {
      const std::size_t blank = rest.rfind(' ', kHelpWidth - column);
      if (blank == std::string_view::npos || blank == 0) break;  // one long word: let it be
      lines += rest.substr(0, blank);
      lines += "\n" + std::string(kHelpColumn, ' ');
      rest.remove_prefix(blank + 1);
      column = kHelpColumn;
    }
    lines += rest;
    if (end == meaning.size()) break;
    lines += "\n" + std::string(kHelpColumn, ' ');
    column = kHelpColumn;
    start = end + 1;
  }
  return lines + "\n";
}

}  // namespace zentrel
