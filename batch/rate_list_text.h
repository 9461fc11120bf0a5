#pragma once

// A list of probabilities by age, "0.5,0.8,0.9": the value for age 0, 1, 2, ..., the last for
// every older age. The empty text is the empty list: not given.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zentrel {

// Reads `text` into `rates` (left as it was on a refusal). Returns a message that names `option`
// ("--smax-females") for an empty item, an item that is not a number as the batch reads the
// nine's texts, or a probability outside [0, 1], naming the item's age.
std::optional<std::string> read_rate_list(std::vector<double>& rates, const std::string& option,
                                          std::string_view text);

// The list as a text: each value's shortest decimal text that reads back to it when correctly
// rounded (as the JSON numbers are written), separated by commas.
std::string rate_list_text(const std::vector<double>& rates);

}  // namespace zentrel
