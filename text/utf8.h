#pragma once

// UTF-8 as the JSON summaries and the terminal's messages need it.

#include <cstddef>
#include <string_view>

namespace zentrel {

// The length (1 to 4) of the well-formed UTF-8 sequence `text` starts with, or 0 when it starts
// with a byte that begins none: a stray continuation byte, an overlong form, a surrogate, a
// code point past U+10FFFF, or a sequence cut short.
std::size_t utf8_sequence_length(std::string_view text);

}  // namespace zentrel
