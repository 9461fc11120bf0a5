#pragma once

// How the batch will read a parameter's text, known before it runs, and the warnings the
// commands give for the texts it cannot read as typed.

#include <string>
#include <string_view>

#include "batch/parameter_table.h"

namespace zentrel {

struct TextReading {
  enum class Kind {
    kRead,   // read as typed
    kZero,   // cannot be read: the batch goes on with 0
    kStops,  // too large to store: the batch stops at this text with `error`
  };
  Kind kind = Kind::kRead;
  std::string error;  // the batch's error message, for kStops
  double value = 0;   // for kRead: the value the batch stores (an integer's too)
};

// Reads `text` as the batch reads the text of `parameter`.
TextReading read_as_batch(Parameter parameter, std::string_view text);

// "PROGRAM: warning: --OPTION "TEXT" cannot be read; 0 is used", the text as input_excerpt shows
// it; no line end.
std::string zero_text_warning(std::string_view program, Parameter parameter, std::string_view text);

// Whether `reading` of `parameter`'s text is a probability above 1 (SMAX or RMAX 1.5, say): the
// model takes it, as its rule clamps nothing, but a probability is at most 1.
bool probability_above_one(Parameter parameter, const TextReading& reading);

// "PROGRAM: warning: --OPTION TEXT is above 1, the largest probability", the text as
// input_excerpt shows it; no line end.
std::string above_one_warning(std::string_view program, Parameter parameter, std::string_view text);

// "PROGRAM: warning: --OPTION "TEXT" is too large to store; the batches of the sets with it end
// with the error "ERROR"", for a study, whose other sets go on; no line end.
std::string stopping_text_warning(std::string_view program, Parameter parameter,
                                  std::string_view text, std::string_view error);

}  // namespace zentrel
