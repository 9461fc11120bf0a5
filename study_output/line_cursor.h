#pragma once

// A reader of one line of JSON of a shape known in advance, as a shard's writer gives it: no
// blanks, keys in a fixed order. Each step reads what it expects or throws
// std::invalid_argument, so that a line of any other shape is refused rather than misread; it
// builds no tree, which makes it many times faster than a parser of any JSON.

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zentrel {

class LineCursor {
 public:
  explicit LineCursor(std::string_view line) : at_(line.data()), end_(line.data() + line.size()) {}

  // The exact characters `text`.
  void expect(std::string_view text) {
    if (static_cast<std::size_t>(end_ - at_) < text.size() ||
        std::string_view(at_, text.size()) != text)
      throw std::invalid_argument("not the expected text");
    at_ += text.size();
  }
  // Reads `text` when it comes next.
  bool take(std::string_view text) {
    if (static_cast<std::size_t>(end_ - at_) < text.size() ||
        std::string_view(at_, text.size()) != text)
      return false;
    at_ += text.size();
    return true;
  }

  // A JSON integer (no fraction, no exponent, no leading zero) within T's range.
  template <class T>
  T whole() {
    const bool negative = at_ < end_ && *at_ == '-';
    if (negative && !std::numeric_limits<T>::is_signed) throw std::invalid_argument("negative");
    const char* digits = negative ? at_ + 1 : at_;
    if (digits == end_ || *digits < '0' || *digits > '9') throw std::invalid_argument("no number");
    if (*digits == '0' && digits + 1 < end_ && digits[1] >= '0' && digits[1] <= '9')
      throw std::invalid_argument("a leading zero");
    T value{};
    const auto result = std::from_chars(at_, end_, value);
    if (result.ec != std::errc()) throw std::invalid_argument("out of range");
    at_ = result.ptr;
    if (at_ < end_ && (*at_ == '.' || *at_ == 'e' || *at_ == 'E'))
      throw std::invalid_argument("not a whole number");
    return value;
  }

  // A JSON integer from 0 to the largest int32_t, as whole<int32_t> would read it but without
  // its generality: the sizes of a batch are millions of these.
  int32_t count() {
    const char* start = at_;
    uint64_t value = 0;
    while (at_ < end_ && *at_ >= '0' && *at_ <= '9' && at_ - start < 11)
      value = value * 10 + static_cast<uint64_t>(*at_++ - '0');
    const auto digits = at_ - start;
    if (digits == 0 || (digits > 1 && *start == '0') ||
        value > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
      throw std::invalid_argument("not a count");
    if (at_ < end_ && (*at_ == '.' || *at_ == 'e' || *at_ == 'E' || (*at_ >= '0' && *at_ <= '9')))
      throw std::invalid_argument("not a whole number");
    return static_cast<int32_t>(value);
  }

  // A JSON string, its escapes undone; valid UTF-8 only.
  std::string text();
  // A string or null.
  std::optional<std::string> text_or_null() {
    if (take("null")) return std::nullopt;
    return text();
  }

  // The end of the line: nothing more but blanks (a line may keep its newline).
  void expect_end();

 private:
  const char* at_;
  const char* end_;
};

}  // namespace zentrel
