#pragma once

// UTF-8 as the JSON summaries, the terminal's messages, the study's input files and the error box
// need it: well-formed sequences only, without overlong forms, surrogates or code points past
// U+10FFFF. One set of rules, for whole texts and for readers that take a byte at a time.

#include <cstddef>
#include <string_view>

namespace zentrel {

// Follows UTF-8 one byte at a time.
class Utf8Checker {
 public:
  enum class Step {
    kComplete,  // the byte ends a well-formed sequence
    kMore,      // the byte begins or continues a sequence that needs more bytes
    kInvalid,   // the byte breaks the sequence, or begins none; the checker starts afresh
  };

  Step take(unsigned char byte) {
    if (continuations_ > 0) {
      if (byte < lowest_ || byte > highest_) return restart(Step::kInvalid);
      lowest_ = 0x80;
      highest_ = 0xBF;
      return --continuations_ > 0 ? Step::kMore : Step::kComplete;
    }
    if (byte < 0x80) return Step::kComplete;
    // The second byte's range rules out overlong forms, surrogates and code points past
    // U+10FFFF.
    if (byte >= 0xC2 && byte <= 0xDF) {
      continuations_ = 1;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
      continuations_ = 2;
      if (byte == 0xE0) lowest_ = 0xA0;
      if (byte == 0xED) highest_ = 0x9F;
    } else if (byte >= 0xF0 && byte <= 0xF4) {
      continuations_ = 3;
      if (byte == 0xF0) lowest_ = 0x90;
      if (byte == 0xF4) highest_ = 0x8F;
    } else {
      return Step::kInvalid;
    }
    return Step::kMore;
  }

  // A sequence has begun and still needs bytes: the text must not end here.
  bool inside_sequence() const { return continuations_ > 0; }

 private:
  Step restart(Step step) {
    continuations_ = 0;
    lowest_ = 0x80;
    highest_ = 0xBF;
    return step;
  }

  int continuations_ = 0;
  unsigned char lowest_ = 0x80;  // the range the next continuation byte must fall in
  unsigned char highest_ = 0xBF;
};

// The length (1 to 4) of the well-formed UTF-8 sequence `text` starts with, or 0 when it starts
// with a byte that begins none: a stray continuation byte, an overlong form, a surrogate, a
// code point past U+10FFFF, or a sequence cut short.
std::size_t utf8_sequence_length(std::string_view text);

// Whether all of `text` is well-formed UTF-8 (an empty text is).
bool is_valid_utf8(std::string_view text);

}  // namespace zentrel
