#include "plots/compact_svg.h"

#include <array>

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

}  // namespace

std::string compact_svg(std::string_view svg) {
  std::string text = without_empty_groups(std::string(svg));
  for (const std::string_view part : kIdle) drop_all(text, part);
  return text;
}

}  // namespace zentrel
