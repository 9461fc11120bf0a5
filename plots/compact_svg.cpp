#include "plots/compact_svg.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace zentrel {

namespace {

// Said of every group, with nothing inside that uses it: each text names its own font, and these
// are SVG's defaults.
constexpr std::array<std::string_view, 4> kIdle = {
    "\nfont-family=\"Sans Serif\" font-size=\"12\" font-weight=\"400\" font-style=\"normal\" \n",
    " transform=\"matrix(1,0,0,1,0,0)\"", " vector-effect=\"none\"", " stroke-opacity=\"1\""};

void drop_all(std::string& text, std::string_view part) {
  std::string out;
  out.reserve(text.size());
  std::size_t from = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, from)) {
    out.append(text, from, at - from);
    from = at + part.size();
  }
  out.append(text, from, std::string::npos);
  text = std::move(out);
}

bool is_space(char c) {
  return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

// Drops each "<g ...>" followed, past white space, by its "</g>", and the white space after it.
std::string without_empty_groups(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  std::size_t from = 0;
  while (true) {
    const std::size_t open = text.find("<g ", from);
    if (open == std::string::npos) break;
    const std::size_t tag_end = text.find('>', open);
    if (tag_end == std::string::npos) break;
    std::size_t next = tag_end + 1;
    while (next < text.size() && is_space(text[next])) ++next;
    if (text.compare(next, 4, "</g>") != 0) {
      out.append(text, from, tag_end + 1 - from);
      from = tag_end + 1;
      continue;
    }
    out.append(text, from, open - from);
    next += 4;
    while (next < text.size() && is_space(text[next])) ++next;
    from = next;
  }
  out.append(text, from, std::string::npos);
  return out;
}

// Joins a group to the one just before it when both open with the same tag: the drawing library
// writes a group per item, many of them alike (a mark per set), and one says it for all.
std::string with_like_groups_joined(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  std::vector<std::string> open;  // the opening tags of the groups around the point reached
  std::size_t from = 0;
  while (true) {
    const std::size_t at = std::min(text.find("<g", from), text.find("</g>", from));
    if (at == std::string::npos) break;
    if (text.compare(at, 4, "</g>") == 0) {
      std::size_t next = at + 4;
      while (next < text.size() && is_space(text[next])) ++next;
      const std::size_t tag_end = text.find('>', next);
      if (!open.empty() && tag_end != std::string::npos &&
          text.compare(next, tag_end + 1 - next, open.back()) == 0) {
        out.append(text, from, at - from);  // the group goes on
        from = tag_end + 1;
        continue;
      }
      if (!open.empty()) open.pop_back();
      out.append(text, from, at + 4 - from);
      from = at + 4;
      continue;
    }
    const std::size_t tag_end = text.find('>', at);
    if (tag_end == std::string::npos) break;
    if (text[tag_end - 1] != '/' && (text[at + 2] == ' ' || text[at + 2] == '>'))
      open.push_back(text.substr(at, tag_end + 1 - at));
    out.append(text, from, tag_end + 1 - from);
    from = tag_end + 1;
  }
  out.append(text, from, std::string::npos);
  return out;
}

}  // namespace

std::string compact_svg(std::string_view svg) {
  std::string text = without_empty_groups(std::string(svg));
  for (const std::string_view part : kIdle) drop_all(text, part);
  return with_like_groups_joined(text);
}

}  // namespace zentrel
