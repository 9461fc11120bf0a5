#include "text/json_writer.h"

#include "text/json_text.h"

namespace zentrel {

namespace {

std::string line_start(std::size_t depth) {
  return "\n" + std::string(2 * depth, ' ');
}

}  // namespace

// The separator before a value, unless it is the value of a key just written.
void JsonWriter::begin_value() {
  // The key has already written the separator and marked the level as not empty.
  if (after_key_) {
    after_key_ = false;
    return;
  }
  if (levels_.empty()) return;
  Level& level = levels_.back();
  if (!level.empty) text_ += ',';
  if (level.layout == Layout::kLines)
    text_ += line_start(levels_.size());
  else if (!level.empty)
    text_ += ' ';
  level.empty = false;
}

void JsonWriter::begin(char bracket, Layout layout) {
  // Must precede the push: the separator belongs to the enclosing container.
  begin_value();
  text_ += bracket;
  levels_.push_back({layout});
}

void JsonWriter::end(char bracket) {
  const Layout layout = levels_.back().layout;
  // Popped before indenting, so a container whose members stand at 4 spaces closes at 2.
  levels_.pop_back();
  if (layout == Layout::kLines) text_ += line_start(levels_.size());
  text_ += bracket;
}

void JsonWriter::begin_object(Layout layout) {
  begin('{', layout);
}

void JsonWriter::end_object() {
  end('}');
}

void JsonWriter::begin_array(Layout layout) {
  begin('[', layout);
}

void JsonWriter::end_array() {
  end(']');
}

void JsonWriter::key(std::string_view name) {
  begin_value();
  text_ += json_string(name);
  text_ += ": ";
  after_key_ = true;
}

void JsonWriter::string(std::string_view text) {
  begin_value();
  text_ += json_string(text);
}

void JsonWriter::number(std::string_view text) {
  // A number's text starts with a digit (after its sign): "nan" and "inf", which a double that
  // is not finite prints as, are no JSON at all, so such a value has none.
  const std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
  if (digits.empty() || digits.front() < '0' || digits.front() > '9') {
    null();
    return;
  }
  begin_value();
  text_ += text;
}

void JsonWriter::null() {
  begin_value();
  text_ += "null";
}

void JsonWriter::boolean(bool value) {
  begin_value();
  text_ += value ? "true" : "false";
}

void JsonWriter::number_or_null(const std::optional<std::string>& text) {
  if (text)
    number(*text);
  else
    null();
}

}  // namespace zentrel
