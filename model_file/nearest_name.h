#pragma once

// The known name nearest to a misspelt one, for the messages about unknown names.

#include <string>
#include <string_view>
#include <vector>

namespace zentrel {

// The number of single-character insertions, deletions and substitutions that turn `a` into `b`.
std::size_t edit_distance(std::string_view a, std::string_view b);

// The name of `known` nearest to `name` (the first of equally near ones), or empty when none is
// within half the name's length: a name that far off was not meant as any of them.
std::string nearest_name(std::string_view name, const std::vector<std::string>& known);

}  // namespace zentrel
