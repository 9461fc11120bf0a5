/*
 * Halves the allowed error when both goals are set, and turns an error into display text and a
 * key: 0.025 gives "97.5%" and "975".
 */
#include "study/mvp_level.h"

#include <cstdio>

#include "study/mvp_confidence.h"

namespace zentrel {

double goal_alpha(bool risk_goal, bool gene_goal) {
  return risk_goal && gene_goal ? kMvpAlpha / 2 : kMvpAlpha;
}

std::string level_text(double alpha) {
  char text[32];
  std::snprintf(text, sizeof text, "%g%%", 100 * (1 - alpha));
  return text;
}

std::string level_key(double alpha) {
  std::string key = level_text(alpha);
  key.pop_back();  // the percent sign
  std::erase(key, '.');
  return key;
}

}  // namespace zentrel
