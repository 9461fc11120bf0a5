#pragma once

// A file's bytes as a data: URL, so that a page can offer the file for download without another
// file beside it.

#include <string>
#include <string_view>

namespace zentrel {

// "data:MEDIA_TYPE,BYTES" with every byte but the letters, digits and - . _ ~ written as %XX
// (upper-case hexadecimal): safe inside a quoted HTML attribute as it is.
std::string data_url(std::string_view media_type, std::string_view bytes);

}  // namespace zentrel
