// The report's model in words gains a paragraph for each part of the model that acts, and only
// those: found from the parameter rows the report lists, in the order the year runs them.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "plots/model_text.h"

namespace zentrel {
namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;

Rows labelled(const Rows& rows) {
  Rows out;
  for (const auto& row : rows) out.push_back(scenario_row_label(row));
  return out;
}

TEST(ForceParagraphs, OneForEachActingPartInTheYearsOrder) {
  const std::vector<std::string> paragraphs = acting_force_paragraphs(
      labelled({{"litter", "1:0.5,2:0.5"}, {"mating", "polygyny:2"}, {"k", "50"}}));
  ASSERT_EQ(paragraphs.size(), 2u);  // the births' two options make one paragraph
  EXPECT_EQ(paragraphs[0].rfind("Carrying capacity (--k K)", 0), 0u) << paragraphs[0];
  EXPECT_EQ(paragraphs[1].rfind("Births (--litter", 0), 0u) << paragraphs[1];
}

TEST(ForceParagraphs, NoneForTheNineOrTheOlderForces) {
  EXPECT_TRUE(acting_force_paragraphs(labelled({{"catastrophe-p", "0.1"}, {"harvest-years", "10"}}))
                  .empty());
  EXPECT_TRUE(
      acting_force_paragraphs({{"Smax, maximum survival probability (--smax)", "0.9"}}).empty());
}

// A row that merely mentions an option, in its name or its text, is no row of it.
TEST(ForceParagraphs, OnlyARowsOwnOptionCounts) {
  EXPECT_TRUE(
      acting_force_paragraphs({{"design", "(--k)"}, {"a note on (--k) here", "1"}}).empty());
}

}  // namespace
}  // namespace zentrel
