#include "model/survival_classes.h"

#include "model/rates.h"

namespace zentrel {

void SurvivalClasses::set_maxima(std::span<const double> females, std::span<const double> males) {
  classes_ = static_cast<uint32_t>(std::max(females.size(), males.size()));
  last_class_ = classes_ - 1;
  maxima_.clear();
  for (const std::span<const double> sex : {females, males})
    for (uint32_t k = 0; k < classes_; ++k)
      maxima_.push_back(sex[std::min<std::size_t>(k, sex.size() - 1)]);
  thresholds_.resize(maxima_.size());
}

void SurvivalClasses::set_size(int32_t n) {
  const long double denominator = denominators_(n);
  for (std::size_t k = 0; k < maxima_.size(); ++k)
    thresholds_[k] = survival_threshold(rate_from_denominator(maxima_[k], denominator));
}

}  // namespace zentrel
