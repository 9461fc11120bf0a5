// The report as a reader sees it: zentrel-batch writes it, Debian's chromium opens it headless
// and takes a screenshot, in which the blue title and the charts' lines and bands must show.

#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <string>

#include "tests/support/run_command.h"
#include "tests/support/temp_dir.h"

namespace zentrel {
namespace {

using testing::run_command;
using testing::TempDir;

// Pixels of `image` in rows `top` to `bottom` within `tolerance` of `colour`.
int count_pixels(const QImage& image, int top, int bottom, QColor colour, int tolerance) {
  int count = 0;
  for (int y = top; y < std::min(bottom, image.height()); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (std::abs(c.red() - colour.red()) <= tolerance &&
          std::abs(c.green() - colour.green()) <= tolerance &&
          std::abs(c.blue() - colour.blue()) <= tolerance)
        ++count;
    }
  return count;
}

TEST(ReportInBrowser, TitleAndChartsAreVisible) {
  const std::string chromium = ZENTREL_CHROMIUM;
  if (chromium.empty() || chromium.ends_with("NOTFOUND"))
    GTEST_SKIP() << "chromium is not installed (scripts/install-deps.sh installs it)";
  TempDir dir;
  const auto batch = run_command(
      ZENTREL_BATCH_EXE, dir.path(),
      {"--seed", "12345", "--n-sim", "300", "--n-ini", "12", "--quiet", "--report", "report.html"});
  ASSERT_EQ(batch.exit_status, 0) << batch.err;

  const std::string shot = dir.file("shot.png");
  const auto browser =
      run_command(chromium, dir.path(),
                  {"--headless", "--no-sandbox", "--disable-gpu", "--disable-background-networking",
                   "--disable-component-update", "--disable-sync", "--no-first-run",
                   "--user-data-dir=" + dir.file("profile"), "--screenshot=" + shot,
                   "--window-size=1000,2800", "file://" + dir.file("report.html")},
                  {"HOME=" + dir.path().string(), "LC_ALL=C"});
  ASSERT_EQ(browser.exit_status, 0) << browser.err;
  QImage image(QString::fromStdString(shot));
  ASSERT_FALSE(image.isNull()) << browser.err;
  ASSERT_EQ(image.size(), QSize(1000, 2800));
  // The title, in the window's blue, at the top.
  EXPECT_GT(count_pixels(image, 0, 80, QColor(0, 0, 255), 40), 100);
  // Below the model and the tables: the risk chart's black line over its grey band, and the fan's
  // red mean
  // over its blue bands.
  EXPECT_GT(count_pixels(image, 450, 2800, QColor(Qt::black), 30), 300);
  EXPECT_GT(count_pixels(image, 450, 2800, QColor(210, 210, 210), 12), 2000);
  EXPECT_GT(count_pixels(image, 450, 2800, QColor(Qt::red), 50), 200);
  EXPECT_GT(count_pixels(image, 450, 2800, QColor(100, 100, 230), 40), 2000);
}

}  // namespace
}  // namespace zentrel
