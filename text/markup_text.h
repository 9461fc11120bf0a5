#pragma once

// Texts the user typed, made fit for an SVG picture or an HTML page, which must be well-formed.

#include <string>
#include <string_view>

namespace zentrel {

// `text` as valid UTF-8 that XML 1.0 and HTML both accept as character data: tab and line feed
// kept; every other control byte (0x00 to 0x1F, and DEL) shown by its control picture (U+2400 to
// U+241F, U+2421), so that it is seen rather than lost; C1 control characters, the noncharacters
// (U+FDD0 to U+FDEF and every U+xFFFE, U+xFFFF) and each byte that is not part of well-formed
// UTF-8 replaced by U+FFFD, the replacement character. Everything else is kept, markup characters
// too: escaping them is the writer's job. A text that needs no change comes back unchanged.
std::string markup_text(std::string_view text);

}  // namespace zentrel
