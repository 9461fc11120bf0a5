/*
 * Percent-encodes byte by byte, without regard to characters, so binary content and UTF-8 take the
 * same path.
 */
#include "text/data_url.h"

namespace zentrel {

namespace {

bool unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

}  // namespace

std::string data_url(std::string_view media_type, std::string_view bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string url = "data:" + std::string(media_type) + ",";
  url.reserve(url.size() + bytes.size() * 2);
  for (const char byte : bytes) {
    // Where char is signed, 0xE2 would be negative and index outside kHex; unsigned, it gives 14
    // and 2, "%E2".
    const auto c = static_cast<unsigned char>(byte);
    if (unreserved(c)) {
      url += byte;
    } else {
      url += '%';
      url += kHex[c >> 4];
      url += kHex[c & 0xF];
    }
  }
  return url;
}

}  // namespace zentrel
