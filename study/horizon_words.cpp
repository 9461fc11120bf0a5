/*
 * Puts a plan's horizon into words and rewrites texts made for the default horizon. horizon_of
 * reduces the sets' years to one number or a per-set flag, and the two word functions turn that
 * into phrases, which at_horizon swaps in for the default ones.
 */
#include "study/horizon_words.h"

#include "study/study_plan.h"

namespace zentrel {

Horizon horizon_of(const StudyPlan& plan) {
  Horizon horizon;
  if (plan.set_years.empty()) return horizon;
  horizon.years = plan.set_years.front();
  for (const int32_t years : plan.set_years)
    if (years != horizon.years) horizon.per_set = true;
  return horizon;
}

std::string horizon_words(const Horizon& horizon) {
  if (horizon.per_set) return "each set's horizon";
  return std::to_string(horizon.years) + " years";
}

std::string last_year_words(const Horizon& horizon) {
  if (horizon.per_set) return "each set's last year";
  return "year " + std::to_string(horizon.years);
}

std::string at_horizon(std::string_view text, const Horizon& horizon) {
  // The phrases searched for come from the default Horizon, so they follow MAX_YEARS.
  static const std::string years = horizon_words(), last_year = last_year_words();
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    if (text.substr(at, years.size()) == years) {
      out += horizon_words(horizon);
      at += years.size();
    } else if (text.substr(at, last_year.size()) == last_year &&
               (at + last_year.size() == text.size() ||
                !(text[at + last_year.size()] >= '0' && text[at + last_year.size()] <= '9'))) {
      out += last_year_words(horizon);
      at += last_year.size();
    } else {
      out += text[at++];
    }
  }
  return out;
}

}  // namespace zentrel
