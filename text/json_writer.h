#pragma once

// Writes JSON text a piece at a time, in the layouts the summaries and tables use. The members
// of a container stand either on one line, after ", ", or each on a line of its own, indented
// two spaces for every container around it, with the container's end on a line of its own. A key
// is followed by ": ". Strings go through json_string; numbers come as their finished texts
// (json_number, std::to_string), so each writer keeps its own number format.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zentrel {

class JsonWriter {
 public:
  enum class Layout {
    kInline,  // {"a": 1, "b": 2}
    kLines,   // {\n  "a": 1,\n  "b": 2\n}
  };

  void begin_object(Layout layout = Layout::kInline);
  void end_object();
  void begin_array(Layout layout = Layout::kInline);
  void end_array();

  // The key of the next member of the object being written; its value follows.
  void key(std::string_view name);

  void string(std::string_view text);
  // A number's finished text; one of a value that is not finite ("nan", "inf", "-inf") is
  // written as null.
  void number(std::string_view text);
  void null();
  void boolean(bool value);
  // number(*text), or null() without a text.
  void number_or_null(const std::optional<std::string>& text);

  // What has been written so far.
  const std::string& text() const { return text_; }

 private:
  struct Level {
    Layout layout;
    bool empty = true;
  };

  void begin_value();
  void begin(char bracket, Layout layout);
  void end(char bracket);

  std::string text_;
  std::vector<Level> levels_;
  bool after_key_ = false;
};

}  // namespace zentrel
