// A file as a data: URL: the letters, digits and - . _ ~ as they are, every other byte as %XX,
// so that decoding it gives the bytes back and nothing in it ends an HTML attribute.

#include <gtest/gtest.h>

#include <string>

#include "text/data_url.h"

namespace zentrel {
namespace {

TEST(DataUrl, EncodesEveryByteButTheUnreserved) {
  const struct {
    std::string bytes, url;
  } cases[] = {
      {"", "data:text/plain,"},
      {"Az09-._~", "data:text/plain,Az09-._~"},
      {"a b\n", "data:text/plain,a%20b%0A"},
      {"\"&<>'%#,", "data:text/plain,%22%26%3C%3E%27%25%23%2C"},
      {std::string("\0\xff", 2), "data:text/plain,%00%FF"},
      {"\xc3\xa9", "data:text/plain,%C3%A9"},  // UTF-8 é, byte by byte
  };
  for (const auto& c : cases) EXPECT_EQ(data_url("text/plain", c.bytes), c.url) << c.bytes;
}

TEST(DataUrl, DecodesToTheSameBytes) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const std::string url = data_url("application/toml", all);
  const std::string prefix = "data:application/toml,";
  ASSERT_EQ(url.substr(0, prefix.size()), prefix);
  std::string bytes;
  const std::string encoded = url.substr(prefix.size());
  for (std::size_t i = 0; i < encoded.size(); ++i) {
    if (encoded[i] == '%') {
      bytes += static_cast<char>(std::stoi(encoded.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      bytes += encoded[i];
    }
  }
  EXPECT_EQ(bytes, all);
  // 66 bytes stay as they are, the other 190 take three characters each.
  EXPECT_EQ(encoded.size(), 66u + 3u * 190u);
}

}  // namespace
}  // namespace zentrel
