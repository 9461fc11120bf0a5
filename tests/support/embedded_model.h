#pragma once

// The model file a report page carries, as a reader of the page gets it: the text shown in its
// <pre> block, and the bytes its download link gives.

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace zentrel::testing {

// The text of the first <pre> block, its character references undone.
inline std::string pre_text(const std::string& html) {
  const std::size_t start = html.find("<pre>") + 5;
  std::string text = html.substr(start, html.find("</pre>") - start);
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    bool replaced = false;
    for (const auto& [reference, c] :
         {std::pair{"&amp;", '&'}, std::pair{"&lt;", '<'}, std::pair{"&gt;", '>'},
          std::pair{"&quot;", '"'}, std::pair{"&#39;", '\''}})
      if (text.compare(i, std::string(reference).size(), reference) == 0) {
        out += c;
        i += std::string(reference).size() - 1;
        replaced = true;
        break;
      }
    if (!replaced) out += text[i];
  }
  return out;
}

// The bytes of the download link's data: URL.
inline std::string download_text(const std::string& html, const std::string& name) {
  const std::string link =
      "<a download=\"" + name + "\" href=\"data:application/toml;charset=utf-8,";
  const std::size_t start = html.find(link);
  EXPECT_NE(start, std::string::npos);
  if (start == std::string::npos) return "";
  const std::size_t from = start + link.size();
  const std::string encoded = html.substr(from, html.find('"', from) - from);
  std::string bytes;
  for (std::size_t i = 0; i < encoded.size(); ++i) {
    if (encoded[i] == '%') {
      bytes += static_cast<char>(std::stoi(encoded.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      bytes += encoded[i];
    }
  }
  return bytes;
}

}  // namespace zentrel::testing
