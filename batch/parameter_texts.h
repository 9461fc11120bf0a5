#pragma once

// One value per parameter, each reached by its parameter: above all the texts of the nine boxes,
// Edit1 to Edit9.

#include <array>
#include <string>

#include "batch/parameter_table.h"

namespace zentrel {

template <class T>
class ByParameter {
 public:
  ByParameter() = default;
  // The values in the order of the boxes, Edit1 first.
  explicit ByParameter(std::array<T, kParameterCount> in_reading_order)
      : values_(std::move(in_reading_order)) {}

  T& operator[](Parameter parameter) { return values_[text_index(parameter)]; }
  const T& operator[](Parameter parameter) const { return values_[text_index(parameter)]; }

  // The values in the order the batch reads the texts, Edit1 first.
  auto begin() { return values_.begin(); }
  auto end() { return values_.end(); }
  auto begin() const { return values_.begin(); }
  auto end() const { return values_.end(); }
  static constexpr std::size_t size() { return kParameterCount; }

  friend bool operator==(const ByParameter&, const ByParameter&) = default;

 private:
  std::array<T, kParameterCount> values_{};
};

using ParameterTexts = ByParameter<std::string>;

// What the window shows at start-up.
inline ParameterTexts initial_parameter_texts() {
  ParameterTexts texts;
  for (const InputDescription& description : kParameters)
    texts[*description.parameter] = std::string(description.default_text);
  return texts;
}

}  // namespace zentrel
