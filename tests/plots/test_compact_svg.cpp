// A chart's SVG made smaller for the report draws the same picture: every pixel of the compacted
// document as of the drawn one, in far fewer bytes.

#include <gtest/gtest.h>

#include "plots/compact_svg.h"
#include "tests/support/chart_pixels.h"

namespace zentrel {
namespace {

RiskChartInput two_sets() {
  RiskChartInput input{{}, {"3", "zentrel-study --seed 3 --smax 0.9,0.95"}};
  for (const double end : {0.8, 0.2}) {
    RiskLine line{end > 0.5 ? "set 1: smax 0.9" : "set 2: smax 0.95", {}, {}, {}};
    for (int y = 0; y <= 100; ++y) {
      line.risk.push_back(end * y / 100);
      line.low.push_back(std::max(0.0, end * y / 100 - 0.1));
      line.high.push_back(std::min(1.0, end * y / 100 + 0.1));
    }
    input.lines.push_back(line);
  }
  return input;
}

TEST(CompactSvg, DrawsTheSamePictureInFewerBytes) {
  const std::string drawn = draw_risk_chart(two_sets()).svg;
  const std::string compact = compact_svg(drawn);
  EXPECT_LT(compact.size(), drawn.size() * 3 / 4);
  EXPECT_EQ(testing::svg_image(compact), testing::svg_image(drawn));
}

TEST(CompactSvg, DropsOnlyEmptyGroups) {
  EXPECT_EQ(compact_svg("<svg><g fill=\"none\">\n</g>\n<g a=\"1\"><text>x</text></g></svg>"),
            "<svg><g a=\"1\"><text>x</text></g></svg>");
  // Nested: the inner empty group goes, the outer then holds only white space and stays.
  EXPECT_EQ(compact_svg("<g><g x=\"1\"> </g></g>"), "<g></g>");
  EXPECT_EQ(compact_svg("<g x=\"1\"><polyline/></g>"), "<g x=\"1\"><polyline/></g>");
}

TEST(CompactSvg, JoinsAGroupToTheLikeOneBeforeIt) {
  const struct {
    const char *drawn, *compact;
  } cases[] = {
      {"<g a=\"1\"><p/></g>\n<g a=\"1\"><q/></g><g b=\"2\"><r/></g>",
       "<g a=\"1\"><p/><q/></g><g b=\"2\"><r/></g>"},
      // Only neighbours: a group between keeps the two apart.
      {"<g a=\"1\"><p/></g><g b=\"2\"><q/></g><g a=\"1\"><r/></g>",
       "<g a=\"1\"><p/></g><g b=\"2\"><q/></g><g a=\"1\"><r/></g>"},
      // An inner group closing is not the outer one's end.
      {"<g a=\"1\"><g b=\"2\"><p/></g></g><g a=\"1\"><q/></g>",
       "<g a=\"1\"><g b=\"2\"><p/></g><q/></g>"},
      {"<g a=\"1\"><g b=\"2\"><p/></g><g b=\"2\"><q/></g></g>",
       "<g a=\"1\"><g b=\"2\"><p/><q/></g></g>"},
  };
  for (const auto& c : cases) EXPECT_EQ(compact_svg(c.drawn), c.compact) << c.drawn;
}

TEST(CompactSvg, AChartOfManyLikeMarksDrawsTheSame) {
  SetRiskChartInput input{"set", true, {}, {"3", "zentrel-study --seed 3"}};
  for (int s = 1; s <= 200; ++s) input.points.push_back({double(s), s / 200.0, s / 400.0, 1});
  const std::string drawn = draw_set_risk_chart(input).svg;
  const std::string compact = compact_svg(drawn);
  EXPECT_LT(compact.size(), drawn.size() / 8);
  EXPECT_EQ(testing::svg_image(compact), testing::svg_image(drawn));
}

}  // namespace
}  // namespace zentrel
