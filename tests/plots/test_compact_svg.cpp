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

}  // namespace
}  // namespace zentrel
