#pragma once

// The ends of a candidate's interval as text that agrees with its verdict: each end is rounded
// outward (the low end down, the high end up), so the printed interval still covers the
// sequence, and is given more digits where the shown ones would put an end on or past the risk
// that it lies strictly beside. A candidate that fails never shows a low end printed as the risk,
// nor one that meets a high end printed as the risk.

#include <string>

namespace zentrel {

enum class BoundEnd { kLow, kHigh };

struct NumberStyle {
  enum class Kind { kSignificant, kFixed, kPercent };  // as %.Ng, %.Nf, and %.Nf of 100 x, "%"
  Kind kind = Kind::kSignificant;
  int digits = 4;  // the fewest shown: significant digits, or decimals
};

std::string bound_text(double value, BoundEnd end, double risk, NumberStyle style);

}  // namespace zentrel
