#pragma once

#include <optional>
#include <string_view>

namespace zentrel {

// A real as the batch reads the nine's texts, but the whole text or nothing: null for a text that
// is not wholly a number, or whose value does not fit binary64.
std::optional<double> read_real_text(std::string_view text);

}  // namespace zentrel
