#include "study/mvp_bound_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace zentrel {

namespace {

// The decimals after the point that `digits` of `style` keep of `value`.
int decimals(double value, const NumberStyle& style, int digits) {
  if (style.kind != NumberStyle::Kind::kSignificant || value == 0.0) return digits;
  return digits - 1 - static_cast<int>(std::floor(std::log10(std::fabs(value))));
}

std::string render(double value, const NumberStyle& style, int digits) {
  char text[64];
  if (style.kind == NumberStyle::Kind::kSignificant)
    std::snprintf(text, sizeof text, "%.*g", digits, value);
  else if (style.kind == NumberStyle::Kind::kFixed)
    std::snprintf(text, sizeof text, "%.*f", digits, value);
  else
    std::snprintf(text, sizeof text, "%.*f%%", digits, 100 * value);
  return text;
}

// What `text` shows, as a share.
double shown(const std::string& text, const NumberStyle& style) {
  const double number = std::strtod(text.c_str(), nullptr);
  return style.kind == NumberStyle::Kind::kPercent ? number / 100 : number;
}

// `value` to `digits` of `style`, rounded outward: to the nearest when that is on the outward
// side, else down (the low end) or up (the high end).
std::string outward_text(double value, BoundEnd end, const NumberStyle& style, int digits) {
  std::string text = render(value, style, digits);
  const double nearest = shown(text, style);
  if (end == BoundEnd::kLow ? nearest <= value : nearest >= value) return text;
  const double share_scale = style.kind == NumberStyle::Kind::kPercent ? 100.0 : 1.0;
  const double scale = std::pow(10.0, decimals(value * share_scale, style, digits));
  const double scaled = value * share_scale * scale;
  const double rounded = (end == BoundEnd::kLow ? std::floor(scaled) : std::ceil(scaled)) / scale;
  return render(rounded / share_scale, style, digits);
}

}  // namespace

std::string bound_text(double value, BoundEnd end, double risk, NumberStyle style) {
  std::string text;
  for (int digits = style.digits; digits <= style.digits + 17; ++digits) {
    text = outward_text(value, end, style, digits);
    const double printed = shown(text, style);
    const bool keeps_side = end == BoundEnd::kLow ? !(value > risk) || printed > risk
                                                  : !(value < risk) || printed < risk;
    if (keeps_side) break;
  }
  return text;
}

}  // namespace zentrel
