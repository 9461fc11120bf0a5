#include "model_file/model_reader.h"

#include <toml++/toml.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "model_file/model_sections.h"
#include "model_file/nearest_name.h"
#include "text/input_excerpt.h"

namespace zentrel {

namespace {

constexpr std::string_view kRun = "run";

struct Refusal {
  std::string message;
};

std::string at(const std::string& name, const toml::source_position& place) {
  return name + ":" + std::to_string(place.line) + ":" + std::to_string(place.column) + ": ";
}

// " (did you mean NAME?)" when one is near.
std::string hint(std::string_view name, const std::vector<std::string>& known) {
  const std::string nearest = nearest_name(name, known);
  return nearest.empty() ? "" : " (did you mean " + nearest + "?)";
}

// The byte where the 1-based character `column` of line `line` starts.
std::size_t byte_of(std::string_view content, int line, int column) {
  std::size_t i = 0;
  for (int l = 1; l < line && i < content.size(); ++i)
    if (content[i] == '\n') ++l;
  for (int c = 1; i < content.size(); ++i) {
    if ((static_cast<unsigned char>(content[i]) & 0xC0) == 0x80) continue;  // inside a character
    if (c++ == column) break;
  }
  return i;
}

// A value's text: a string's own, a number's as written in the file.
std::string value_text(const toml::node& value, std::string_view content, const std::string& name,
                       std::string_view key) {
  if (const auto* text = value.as_string()) return text->get();
  if (value.is_integer() || value.is_floating_point()) {
    const toml::source_region& region = value.source();
    const std::size_t begin = byte_of(content, static_cast<int>(region.begin.line),
                                      static_cast<int>(region.begin.column));
    const std::size_t end =
        byte_of(content, static_cast<int>(region.end.line), static_cast<int>(region.end.column));
    if (region.begin.line == region.end.line && begin < end && end <= content.size())
      return std::string(content.substr(begin, end - begin));
  }
  throw Refusal{at(name, value.source().begin) + std::string(key) +
                " needs a text, a string such as \"0.95\" (or a number)"};
}

void read_format(const toml::node& value, const std::string& name) {
  const auto format = value.value_exact<int64_t>();
  if (!format || *format < 1)
    throw Refusal{at(name, value.source().begin) + "format needs a whole number of at least 1"};
  if (*format > kModelFormat)
    throw Refusal{at(name, value.source().begin) + "the model is of format " +
                  std::to_string(*format) + ", newer than this version reads (" +
                  std::to_string(kModelFormat) + ")"};
}

void read_group(std::string_view group, const toml::table& section, std::string_view content,
                const std::string& name, ModelTexts& model);

// [run] holds the seed beside the inputs of the group "run" (the horizon).
void read_run(const toml::table& section, std::string_view content, const std::string& name,
              ModelTexts& model) {
  if (const toml::node* value = section.get("seed")) {
    model.seed = value_text(*value, content, name, "seed");
    model.seed_place = {static_cast<int>(value->source().begin.line),
                        static_cast<int>(value->source().begin.column)};
  }
  read_group(kRun, section, content, name, model);
}

void read_group(std::string_view group, const toml::table& section, std::string_view content,
                const std::string& name, ModelTexts& model) {
  std::vector<std::string> columns;
  for (const InputDescription& input : kInputs)
    if (is_section_of(group, input)) columns.emplace_back(input.column);
  if (group == kRun) columns.emplace_back("seed");
  for (auto&& [key, value] : section) {
    if (group == kRun && key.str() == "seed") continue;  // read_run's
    std::size_t index = kInputCount;
    for (std::size_t i = 0; i < kInputCount; ++i)
      if (kInputs[i].column == key.str()) index = i;
    const std::string where = at(name, key.source().begin);
    if (index == kInputCount)
      throw Refusal{where + "unknown key \"" + shortened_text(std::string(key.str())) + "\" in [" +
                    std::string(group) + "]" + hint(key.str(), columns)};
    if (!is_section_of(group, kInputs[index]))
      throw Refusal{where + std::string(key.str()) + " belongs in [" +
                    std::string(model_section(kInputs[index])) + "], not [" + std::string(group) +
                    "]"};
    // A file of format 1 may name a life-history force's section beside [life_history].
    // The sections come in the order of their names, not the file's: the later place is told.
    if (model.inputs[index]) {
      const ModelPlace there = model.places[index];
      const auto here = static_cast<int>(key.source().begin.line);
      const std::string later = here > there.line ? where
                                                  : name + ":" + std::to_string(there.line) + ":" +
                                                        std::to_string(there.column) + ": ";
      throw Refusal{later + std::string(key.str()) + " is given twice, also at line " +
                    std::to_string(std::min(here, there.line))};
    }
    model.inputs[index] = value_text(value, content, name, key.str());
    model.places[index] = {static_cast<int>(value.source().begin.line),
                           static_cast<int>(value.source().begin.column)};
  }
}

ModelTexts read_root(const toml::table& root, std::string_view content, const std::string& name) {
  ModelTexts model;
  if (const toml::node* format = root.get("format")) read_format(*format, name);
  const std::vector<std::string> known = readable_sections();
  for (auto&& [key, value] : root) {
    if (key.str() == "format") continue;
    const std::string where = at(name, key.source().begin);
    std::vector<std::string> keys = model_sections();
    keys.emplace_back("format");
    // A parameter outside its section; a section may share its name with its one parameter's
    // column (sex_ratio), so only a value that is not a section is one.
    for (const InputDescription& input : kInputs)
      if (input.column == key.str() && value.as_table() == nullptr)
        throw Refusal{where + std::string(key.str()) + " belongs in [" +
                      std::string(model_section(input)) + "]"};
    if (std::find(known.begin(), known.end(), key.str()) == known.end())
      throw Refusal{where + "unknown key \"" + shortened_text(std::string(key.str())) + "\"" +
                    hint(key.str(), keys)};
    const toml::table* section = value.as_table();
    if (section == nullptr)
      throw Refusal{where + std::string(key.str()) + " needs to be a section, [" +
                    std::string(key.str()) + "]"};
    if (key.str() == kRun)
      read_run(*section, content, name, model);
    else
      read_group(key.str(), *section, content, name, model);
  }
  return model;
}

}  // namespace

std::variant<ModelTexts, std::string> read_model_text(std::string_view content,
                                                      const std::string& name) {
  try {
    const toml::table root = toml::parse(content, std::string_view(name));
    return read_root(root, content, name);
  } catch (const toml::parse_error& error) {
    return at(name, error.source().begin) + std::string(error.description());
  } catch (const Refusal& refusal) {
    return refusal.message;
  }
}

std::variant<ModelTexts, std::string> read_model_file(const std::string& path) {
  std::ostringstream bytes;
  if (path == "-") {
    bytes << std::cin.rdbuf();
  } else {
    std::ifstream file(path, std::ios::binary);
    if (!file) return "cannot read " + path + ": " + std::strerror(errno);
    bytes << file.rdbuf();
    if (file.bad()) return "cannot read " + path + ": " + std::strerror(errno);
  }
  return read_model_text(bytes.str(), path);
}

}  // namespace zentrel
