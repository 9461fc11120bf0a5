#pragma once

// A chart's SVG document made smaller for a page that holds many: the drawing library writes an
// empty group for every item it paints nothing of, repeats on each group what its texts
// state for themselves, and opens a group of its own for each of many items drawn alike. The
// picture drawn stays the same. Qt-free.

#include <string>
#include <string_view>

namespace zentrel {

std::string compact_svg(std::string_view svg);

}  // namespace zentrel
