#pragma once

// The refusal of a parameter's text that cannot be read: the commands stop before they run
// unless --lenient asks for the window's reading (0, with a warning). The message says what was
// most likely meant where the text shows it: a decimal comma, a percent, a unit, a fraction for
// a whole number, an empty text.

#include <optional>
#include <string>
#include <string_view>

#include "batch/parameter_texts.h"

namespace zentrel {

// What `text`, which the batch cannot read for `parameter`, most likely meant: "a decimal comma?
// write 0.95", "a percent? write 0.95", "a unit after the number? write 30", "a whole number is
// needed: write 25 or 26", "an empty text: write a number", else "not a number".
std::string unreadable_text_hint(Parameter parameter, std::string_view text);

// "WHERE "TEXT": HINT", the text as input_excerpt shows it: `where` names the option ("--smax")
// or the file's field. No full stop.
std::string unreadable_text_refusal(std::string_view where, Parameter parameter,
                                    std::string_view text);

// The refusal of the first text, in the batch's reading order, that the batch would read as 0;
// the texts after one too large to store are not read, as the batch stops there. None when every
// text the batch reads can be read.
std::optional<std::string> parameter_texts_refusal(const ParameterTexts& texts);

}  // namespace zentrel
