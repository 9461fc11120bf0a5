#include "study/late_growth.h"

#include <cmath>

#include "model/year_array.h"

namespace zentrel {

std::optional<int> first_late_year(const ProjectionFigures* projection, int years) {
  if (projection == nullptr || !projection->growth || !projection->growth->generation_time)
    return std::nullopt;
  const double two_generations = 2 * *projection->growth->generation_time;
  // Compared before it is made a whole year: a generation time may be very large.
  if (!(two_generations >= 0) || two_generations > years - 1) return std::nullopt;
  return static_cast<int>(std::ceil(two_generations)) + 1;
}

std::optional<double> late_growth(const GrowthByYear& growth, const ProjectionFigures* projection) {
  const std::optional<int> first = first_late_year(projection, growth.years());
  if (!first) return std::nullopt;
  return growth.mean_from(*first);
}

}  // namespace zentrel
