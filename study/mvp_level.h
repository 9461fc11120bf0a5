#pragma once

// The confidence of the search's verdicts. One goal's verdict is taken on a 95% sequence. With
// two goals (the risk and the gene diversity kept) each is taken at half the error, on a 97.5%
// sequence, so that by the union bound the verdict on both together ("meets both", "fails one")
// is still wrong with probability at most 5%.

#include <string>

namespace zentrel {

// The error of each goal's sequence: kMvpAlpha with one goal, kMvpAlpha / 2 with both.
double goal_alpha(bool risk_goal, bool gene_goal);

// The sequences' level as the texts name it: "95%" or "97.5%".
std::string level_text(double alpha);

// The level as JSON keys end: "95" or "975".
std::string level_key(double alpha);

}  // namespace zentrel
