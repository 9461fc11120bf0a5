#pragma once

// A model as the commands hold it: for every entry of the input table (batch/input_table.h) its
// text, as typed, and the seed's text. A model file (model_file/model_reader.h) holds the same.

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "batch/input_table.h"

namespace zentrel {

// The version of the model file this program writes, and the newest it reads. Format 2 holds the
// life history in one section, [life_history]; format 1 had a section for each of its forces.
inline constexpr int kModelFormat = 2;

// Where a value stands in its file, for the messages about it (1-based, in characters).
struct ModelPlace {
  int line = 0;
  int column = 0;
};

struct ModelTexts {
  // By the entry's place in kInputs; none: not given.
  std::array<std::optional<std::string>, kInputCount> inputs{};
  std::array<ModelPlace, kInputCount> places{};
  std::optional<std::string> seed;  // [run] seed
  ModelPlace seed_place{};
};

// The place of `input` in kInputs.
constexpr std::size_t input_index(const InputDescription& input) {
  for (std::size_t i = 0; i < kInputCount; ++i)
    if (kInputs[i].column == input.column) return i;
  return kInputCount;
}

}  // namespace zentrel
