/*
 * Compares with exactly 1, so 0 and -1 both take the plural: "0 sets", "-1 sets".
 */
#include "text/count_text.h"

namespace zentrel {

std::string_view noun_for(int64_t n, std::string_view one, std::string_view many) {
  return n == 1 ? one : many;
}

std::string counted(int64_t n, std::string_view one, std::string_view many) {
  return std::to_string(n) + " " + std::string(noun_for(n, one, many));
}

}  // namespace zentrel
