#pragma once

// Taking a fuzzer's bytes apart: small numbers from the front, texts separated by NUL bytes.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace zentrel::fuzz {

class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, std::size_t size)
      : rest_(reinterpret_cast<const char*>(data), size) {}

  // The next byte, or 0 when none is left.
  uint8_t byte() {
    if (rest_.empty()) return 0;
    const auto value = static_cast<uint8_t>(rest_.front());
    rest_.remove_prefix(1);
    return value;
  }

  // The next `Size` bytes as a value of that many bytes (zero-filled when too few are left).
  template <class T>
  T value() {
    T result{};
    const std::size_t take = std::min(sizeof(T), rest_.size());
    std::memcpy(&result, rest_.data(), take);
    rest_.remove_prefix(take);
    return result;
  }

  // The texts left, split at NUL bytes (a trailing NUL gives no empty text after it).
  std::vector<std::string> texts() {
    std::vector<std::string> parts;
    while (!rest_.empty()) {
      const std::size_t end = rest_.find('\0');
      parts.emplace_back(rest_.substr(0, end));
      rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
    }
    return parts;
  }

  std::string_view rest() const { return rest_; }

 private:
  std::string_view rest_;
};

// An argv of the program name and `arguments`, as main receives it (pointers into `arguments`).
inline std::vector<char*> make_argv(std::vector<std::string>& arguments, std::string& program) {
  std::vector<char*> argv{program.data()};
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  return argv;
}

}  // namespace zentrel::fuzz
