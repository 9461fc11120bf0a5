#pragma once

// The commands' JSON output read with nlohmann's JSON (strict: one well-formed value, valid UTF-8,
// nothing after it but blanks) and compared value by value.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

namespace zentrel::testing {

using nlohmann::json;

// `text` as one JSON value; a failure, and a discarded value that equals nothing, if it is not.
inline json parse_json(const std::string& text) {
  json value = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded()) ADD_FAILURE() << "not valid JSON:\n" << text;
  return value;
}

// The value at `pointer` ("/parameters/n_ini"); a failure, and a discarded value, if none is there.
inline json json_at(const json& document, const std::string& pointer) {
  const json::json_pointer path(pointer);
  if (document.contains(path)) return document.at(path);
  ADD_FAILURE() << "no " << pointer << " in " << document.dump();
  return json(json::value_t::discarded);
}

// Equal values of the same kind: nlohmann's == takes 30 and 30.0 for equal, but a count written
// as 30.0 is as wrong as 31.
inline ::testing::AssertionResult same_json_value(const json& actual, const json& expected) {
  if (actual == expected && actual.is_number_integer() == expected.is_number_integer())
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actual.dump() << " is not " << expected.dump();
}

}  // namespace zentrel::testing
