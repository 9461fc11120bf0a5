// --plots and --report of zentrel-batch and zentrel-study as a user runs them: the files appear,
// the results file and the tables stay as they were, and every user text in the report is
// escaped.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/run_command.h"
#include "tests/support/temp_dir.h"

namespace zentrel {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::read_file;
using testing::run_command;
using testing::TempDir;

// The report's rows of --catastrophe-p 0.25 --harvest-years 10-30/10 --harvest-females 1: every
// parameter of the two acting groups, and nothing of the others.
const std::string kCatastropheAndHarvestRows =
    "<tr><th>probability of a catastrophe in a year "
    "(--catastrophe-p)</th><td><code>0.25</code></td></tr>\n"
    "<tr><th>factor of survival in a catastrophe year "
    "(--catastrophe-s)</th><td><code>1</code></td></tr>\n"
    "<tr><th>factor of reproduction in a catastrophe year "
    "(--catastrophe-r)</th><td><code>1</code></td></tr>\n"
    "<tr><th>harvest years: 20, 10-30, 10-50/5 or a comma list "
    "(--harvest-years)</th><td><code>10-30/10</code></td></tr>\n"
    "<tr><th>mature females taken in each harvest year "
    "(--harvest-females)</th><td><code>1</code></td></tr>\n"
    "<tr><th>mature males taken in each harvest year "
    "(--harvest-males)</th><td><code>0</code></td></tr>\n";

// Only the eight signature bytes at the very start count: rfind with position 0 tries that one
// place and does not scan the rest. A picture cut off after its signature would still pass, and an
// empty string does not.
bool is_png(const std::string& bytes) {
  // The hex escape stops before the P, which is no hex digit, and the literal holds no zero byte,
  // so all eight bytes are compared.
  return bytes.rfind("\x89PNG\r\n\x1a\n", 0) == 0;
}

// The texts of an SVG picture run together without spaces: a caption that wraps at a space or
// after a hyphen still holds its line.
std::string svg_text_without_spaces(const std::string& svg) {
  // Expects well-formed text elements. Character references and nested tags stay in the result as
  // written, so a line looked for should hold no character that SVG escapes.
  std::string text;
  // Going on from at + 1 steps past the match just handled; searching from at again would find the
  // same element for ever.
  for (auto at = svg.find("<text"); at != std::string::npos; at = svg.find("<text", at + 1)) {
    const auto start = svg.find('>', at) + 1;
    // The second argument of substr is a length, hence the subtraction of start. The texts are
    // joined without a separator, so a caption split over several elements reads as one string.
    text += svg.substr(start, svg.find("</text>", start) - start);
  }
  // Only the blank itself is dropped; line breaks or tabs inside an element would stay and break a
  // match.
  std::erase(text, ' ');
  return text;
}

// Takes the line by value because it is stripped in place. Both sides lose their blanks:
// "harvest-years 10-30/10" is looked for as "harvest-years10-30/10", which is found whether the
// caption breaks after "harvest-", before "10-30/10" or not at all. An empty line would be found
// in any picture.
bool caption_holds(const std::string& svg, std::string line) {
  std::erase(line, ' ');
  return svg_text_without_spaces(svg).find(line) != std::string::npos;
}

// Each name must exist in both formats under pics/. The checks do not stop at the first failure,
// and they do not notice additional files; a test that cares about those has to count or look for
// them itself.
void expect_pictures(const TempDir& dir, const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    EXPECT_TRUE(is_png(read_file(dir.file("pics/" + name + ".png")))) << name;
    EXPECT_THAT(read_file(dir.file("pics/" + name + ".svg")), HasSubstr("<svg")) << name;
  }
}

// Runs the same batch twice, once without and once with pictures, and compares the results files
// byte for byte. The page is then checked for its title, the command, its print rules and what it
// must not contain.
TEST(BatchPictures, ChartsAndReportLeaveTheResultsFileAsItWas) {
  TempDir dir;
  // The options both runs share. The fixed seed is what makes the two results files comparable;
  // without it they could differ for reasons that have nothing to do with the pictures.
  const std::vector<std::string> batch{"--seed", "99", "--n-sim", "30", "--n-ini", "12"};
  auto plain = batch;
  plain.insert(plain.end(), {"--output", "plain.txt", "--quiet"});
  // The run must succeed before anything is compared, otherwise the later comparison would say
  // nothing about the charts.
  ASSERT_EQ(run_command(ZENTREL_BATCH_EXE, dir.path(), plain).exit_status, 0);
  auto pictured = batch;
  // The two runs write to different names in one folder, so the second cannot overwrite the file
  // it is compared with. The test does not make the folder pics itself.
  pictured.insert(pictured.end(), {"--output", "pictured.txt", "--quiet", "--plots", "pics",
                                   "--report", "report.html"});
  const auto result = run_command(ZENTREL_BATCH_EXE, dir.path(), pictured);
  ASSERT_EQ(result.exit_status, 0) << result.err;
  // With --quiet, drawing the charts and writing the report must not add a message either.
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(read_file(dir.file("plain.txt")), read_file(dir.file("pictured.txt")));
  expect_pictures(dir, {"risk", "fan"});
  const std::string report = read_file(dir.file("report.html"));
  EXPECT_THAT(report, HasSubstr("<title>Zentrel batch report</title>"));
  // The test never gives --max-age, so the command on the page has to spell out defaults too. Each
  // option shares an unbreakable span with its value, and the blank between two spans is where the
  // line may wrap.
  EXPECT_THAT(report, HasSubstr("<span style=\"white-space:nowrap\">--n-ini 12</span> "
                                "<span style=\"white-space:nowrap\">--max-age 10</span>"));
  EXPECT_THAT(report, HasSubstr("@media print"));
  EXPECT_THAT(report, Not(HasSubstr("<script")));
  // Searched in the whole file, so the charts placed inside the page are covered as well.
  EXPECT_THAT(report, Not(HasSubstr("http://www.w3.org/1999/xhtml")));
}

// The value given to --rmax holds the five characters that HTML text and attributes need escaped:
// both angle brackets, the ampersand, the single and the double quote. It is no number, so the run
// ends with status 0 only because --lenient is given.
TEST(BatchPictures, EveryUserTextIsEscapedInTheReport) {
  TempDir dir;
  const auto result = run_command(ZENTREL_BATCH_EXE, dir.path(),
                                  {"--lenient", "--seed", "1", "--n-sim", "2", "--rmax", "<b>&'x\"",
                                   "--quiet", "--report", "r.html"});
  ASSERT_EQ(result.exit_status, 0) << result.err;
  const std::string report = read_file(dir.file("r.html"));
  // Each character must be escaped exactly once. If the ampersand were replaced after the
  // brackets, the references made for them would be escaped again and this text would not be
  // found.
  EXPECT_THAT(report, HasSubstr("&lt;b&gt;&amp;&#39;x&quot;"));
  EXPECT_THAT(report, Not(HasSubstr("<b>")));  // nor in the charts' captions
}

// The message has to repeat the option with the path as typed. No --output is given, so a batch
// that ran would leave its results in output.txt; that file's absence shows the path was checked
// first.
TEST(BatchPictures, AMissingReportFolderIsAUsageErrorBeforeTheBatch) {
  TempDir dir;
  const auto result = run_command(ZENTREL_BATCH_EXE, dir.path(),
                                  {"--seed", "1", "--report", "no/such/r.html", "--quiet"});
  EXPECT_EQ(result.exit_status, 2);
  EXPECT_THAT(result.err, HasSubstr("--report no/such/r.html"));
  EXPECT_FALSE(fs::exists(dir.file("output.txt")));
}

// The report's rows after the nine, from n-sim to the end of the parameters' table.
std::string rows_from_n_sim(const std::string& report) {
  const auto start = report.find("<tr><th>runs, number of simulations (--n-sim)</th>");
  // Without this return, substr would throw for a start of npos; the empty string lets the
  // caller's comparison fail with a readable difference instead.
  if (start == std::string::npos) return "";
  // The closing tag of the table is left out. Everything up to it is returned, so comparing the
  // result for equality also catches a row too many at the end.
  return report.substr(start, report.find("</table>", start) - start);
}

// Two of the scenario's groups act here, and the same two must show in the report's table and in
// the captions of both charts.
TEST(BatchPictures, AScenarioShowsInTheReportAndTheCharts) {
  TempDir dir;
  const auto result = run_command(
      ZENTREL_BATCH_EXE, dir.path(),
      {"--seed", "3", "--n-sim", "20", "--catastrophe-p", "0.25", "--harvest-years", "10-30/10",
       "--harvest-females", "1", "--quiet", "--plots", "pics", "--report", "r.html"});
  ASSERT_EQ(result.exit_status, 0) << result.err;
  // The acting groups, catastrophes and harvest, whole; variation and supplementation not.
  EXPECT_EQ(rows_from_n_sim(read_file(dir.file("r.html"))),
            "<tr><th>runs, number of simulations (--n-sim)</th><td><code>20</code></td></tr>\n" +
                kCatastropheAndHarvestRows);
  // A group that acts is listed whole, defaults included: only --catastrophe-p is given, yet both
  // factors appear with 1, and harvest-males with 0. Commas part the values of a group, a
  // semicolon the groups.
  const std::string line =
      "Scenario: catastrophe-p 0.25, catastrophe-s 1, catastrophe-r 1; harvest-years 10-30/10, "
      "harvest-females 1, harvest-males 0";
  // The line is too long to rely on its standing in one element, so it is compared without blanks
  // and across elements.
  for (const char* chart : {"risk", "fan"})
    EXPECT_TRUE(caption_holds(read_file(dir.file("pics/" + std::string(chart) + ".svg")), line))
        << chart;
  const std::string risk = read_file(dir.file("pics/risk.svg"));
  // The angle brackets pin the whole content of an element: this is the chart's own label, written
  // with a blank, and not the hyphenated harvest-years of the caption.
  EXPECT_THAT(risk, HasSubstr(">harvest years<"));
  EXPECT_THAT(risk, Not(HasSubstr("supplement years")));
}

// Runs `program` with `args` twice, writing the report to plain.html, then to idle.html with a
// scenario value that acts on nothing (a catastrophe's factor without catastrophes); returns the
// idle report with its command written back as the plain one's, which appears `commands` times.
std::string idle_report_as_plain(const char* program, const TempDir& dir,
                                 const std::vector<std::string>& args, int commands) {
  // The last element of args must be --report, because the file name pushed next becomes its
  // value. Both runs write into dir, and plain.html stays there for the caller to compare with.
  auto plain = args;
  plain.push_back("plain.html");
  auto idle = args;
  // The name comes first, as the value of --report, and the idle option follows it directly. The
  // two searches below rely on this neighbourhood.
  idle.insert(idle.end(), {"idle.html", "--catastrophe-s", "0.5"});
  // These are EXPECT and not ASSERT because a fatal assertion can only be used in a function that
  // returns void.
  EXPECT_EQ(run_command(program, dir.path(), plain).exit_status, 0);
  EXPECT_EQ(run_command(program, dir.path(), idle).exit_status, 0);
  std::string report = read_file(dir.file("idle.html"));
  int found = 0;
  // The page's own line keeps each option with its value.
  const std::string spanned =
      "idle.html</span> <span style=\"white-space:nowrap\">--catastrophe-s 0.5";
  // Searching again from the same position ends, because the replacement does not contain the text
  // looked for. The match begins inside the span of --report and ends inside that of
  // --catastrophe-s, so one closing tag remains and closes the --report span, just as in the plain
  // report.
  for (auto at = report.find(spanned); at != std::string::npos; at = report.find(spanned, at)) {
    report.replace(at, spanned.size(), "plain.html");
    ++found;
  }
  const std::string typed = "idle.html --catastrophe-s 0.5";
  // In the captions the command is plain text with single blanks. One that wrapped inside this
  // stretch would not be found, and the count below would come out too low.
  for (auto at = report.find(typed); at != std::string::npos; at = report.find(typed, at)) {
    report.replace(at, typed.size(), "plain.html");
    ++found;
  }
  // The count shows that the command stood in each expected place; comparing the reports alone
  // would not tell a missing command from a changed one so plainly.
  EXPECT_EQ(found, commands);
  return report;
}

// Such a value leaves the report, charts inline, as it is without it, but for the command.
TEST(BatchPictures, AScenarioThatDoesNothingLeavesTheReportAsItWas) {
  TempDir dir;
  const std::string report = idle_report_as_plain(
      ZENTREL_BATCH_EXE, dir, {"--seed", "3", "--n-sim", "5", "--quiet", "--report"},
      3);  // the page's and the two charts' captions
  // The two reports must agree to the byte once the command is written back, so a scenario line in
  // a caption or an additional row would show here.
  EXPECT_EQ(report, read_file(dir.file("plain.html")));
  // The table ends right after the number of runs: an option that was typed but acts on nothing
  // gets no row.
  EXPECT_EQ(rows_from_n_sim(report),
            "<tr><th>runs, number of simulations (--n-sim)</th><td><code>5</code></td></tr>\n");
}

// The range 8:40:4 gives 8, 12 and so on to 40, nine values, and two values of --smax make 18
// sets. The table must be the same with and without pictures, and the number of charts must not
// grow with the number of sets.
TEST(StudyPictures, OneChartPerKindAndTheTableUnchanged) {
  TempDir dir;
  const std::vector<std::string> study{"--seed",   "5",       "--n-ini", "8:40:4", "--smax",
                                       "0.9,0.95", "--n-sim", "20",      "--quiet"};
  auto plain = study;
  plain.insert(plain.end(), {"--csv", "plain.csv"});
  ASSERT_EQ(run_command(ZENTREL_STUDY_EXE, dir.path(), plain).exit_status, 0);
  auto pictured = study;
  pictured.insert(pictured.end(),
                  {"--csv", "pictured.csv", "--plots", "pics", "--report", "report.html"});
  const auto result = run_command(ZENTREL_STUDY_EXE, dir.path(), pictured);
  ASSERT_EQ(result.exit_status, 0) << result.err;
  EXPECT_EQ(read_file(dir.file("plain.csv")), read_file(dir.file("pictured.csv")));
  expect_pictures(dir, {"risk", "fan", "sweep"});
  // Three charts in two formats make six entries, so this also rules out a file per set, which
  // expect_pictures would not notice.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.file("pics")), fs::directory_iterator()), 6);
  // 18 sets: the lowest, middle and highest final risk, named in the legend.
  const std::string risk = read_file(dir.file("pics/risk.svg"));
  EXPECT_THAT(risk, HasSubstr("(lowest final risk of 18 sets)"));
  EXPECT_THAT(risk, HasSubstr("(middle final risk of 18 sets)"));
  EXPECT_THAT(risk, HasSubstr("(highest final risk of 18 sets)"));
  const std::string report = read_file(dir.file("report.html"));
  EXPECT_THAT(report, HasSubstr("<title>Zentrel study report</title>"));
  // Only the beginning of the number after the program's name is matched; whatever follows the
  // point is free to change.
  EXPECT_THAT(report, HasSubstr("zentrel-study 0."));
  // The range is shown as it was typed, not as the nine values it stands for.
  EXPECT_THAT(report, HasSubstr("<code>8:40:4</code>"));
  // A replay line per row: 18 rows.
  std::size_t replays = 0;
  // The search result is assigned inside the condition, so the loop ends as soon as nothing is
  // found; ++at then steps past the row just counted.
  for (std::size_t at = 0; (at = report.find("<tr class=\"replay\">", at)) != std::string::npos;
       ++at)
    ++replays;
  EXPECT_EQ(replays, 18u);
  EXPECT_EQ(report.find("src="), std::string::npos);  // nothing from outside the page
}

// Two values each for three parameters give eight sets. The study above, with two varying
// parameters, has a sweep chart; with three there must be none, while the other two charts are
// still drawn.
TEST(StudyPictures, NoSweepChartWhenThreeParametersVary) {
  TempDir dir;
  const auto result =
      run_command(ZENTREL_STUDY_EXE, dir.path(),
                  {"--seed", "5", "--n-ini", "10,20", "--smax", "0.9,0.95", "--rmax", "0.8,0.9",
                   "--n-sim", "5", "--quiet", "--csv", "t.csv", "--plots", "pics"});
  ASSERT_EQ(result.exit_status, 0) << result.err;
  expect_pictures(dir, {"risk", "fan"});
  EXPECT_FALSE(fs::exists(dir.file("pics/sweep.svg")));
  // Eight sets: a line each.
  EXPECT_THAT(read_file(dir.file("pics/risk.svg")), HasSubstr("set 8: n-ini 20, smax 0.95"));
}

// The scenario is the same in both sets, so each chart's caption states its values in full. Only
// n-ini varies, and a sweep chart is therefore expected too.
TEST(StudyPictures, AScenarioShowsInTheCaptionsAndTheReport) {
  TempDir dir;
  const auto result =
      run_command(ZENTREL_STUDY_EXE, dir.path(),
                  {"--seed", "4", "--n-sim", "10", "--n-ini", "10,20", "--catastrophe-p", "0.25",
                   "--harvest-years", "10-30/10", "--harvest-females", "1", "--quiet", "--csv",
                   "t.csv", "--plots", "pics", "--report", "r.html"});
  ASSERT_EQ(result.exit_status, 0) << result.err;
  // The rows are those of a batch, followed by one for the replicates that a batch's table does
  // not have.
  EXPECT_EQ(rows_from_n_sim(read_file(dir.file("r.html"))),
            "<tr><th>runs, number of simulations (--n-sim)</th><td><code>10</code></td></tr>\n" +
                kCatastropheAndHarvestRows +
                "<tr><th>replicates</th><td><code>1</code></td></tr>\n");
  const std::string line =
      "Scenario: catastrophe-p 0.25, catastrophe-s 1, catastrophe-r 1; harvest-years 10-30/10, "
      "harvest-females 1, harvest-males 0";
  for (const char* chart : {"risk", "fan", "sweep"})
    EXPECT_TRUE(caption_holds(read_file(dir.file("pics/" + std::string(chart) + ".svg")), line))
        << chart;
  const std::string risk = read_file(dir.file("pics/risk.svg"));
  EXPECT_THAT(risk, HasSubstr(">harvest years<"));
  EXPECT_THAT(risk, Not(HasSubstr("supplement years")));
}

// The varying parameter belongs to the scenario itself, and its first value, 0, is a set without
// catastrophes. Four sets are few enough for each to have its own line in the risk chart.
TEST(StudyPictures, ASweepOverTheCatastropheProbability) {
  TempDir dir;
  const auto result = run_command(
      ZENTREL_STUDY_EXE, dir.path(),
      {"--seed", "4", "--n-sim", "10", "--catastrophe-p", "0,0.1,0.2,0.3", "--catastrophe-s", "0.5",
       "--quiet", "--csv", "t.csv", "--plots", "pics", "--report", "r.html"});
  ASSERT_EQ(result.exit_status, 0) << result.err;
  expect_pictures(dir, {"risk", "fan", "sweep"});
  const std::string sweep = read_file(dir.file("pics/sweep.svg"));
  EXPECT_THAT(sweep, HasSubstr("against catastrophe-p"));
  EXPECT_THAT(sweep, HasSubstr(">catastrophe-p (probability)<"));
  // Every set's: the probability differs between them, the factors not.
  EXPECT_THAT(sweep,
              HasSubstr("Scenario: catastrophe-p varies, catastrophe-s 0.5, catastrophe-r 1"));
  EXPECT_THAT(read_file(dir.file("pics/risk.svg")), HasSubstr("set 4: catastrophe-p 0.3"));
  const std::string report = read_file(dir.file("r.html"));
  // The varying value is shown as the list that was typed, the given factor as its single value
  // and the factor not given as its default, 1.
  EXPECT_THAT(rows_from_n_sim(report),
              HasSubstr("<tr><th>probability of a catastrophe in a year "
                        "(--catastrophe-p)</th><td><code>0,0.1,0.2,0.3</code></td></tr>\n"
                        "<tr><th>factor of survival in a catastrophe year "
                        "(--catastrophe-s)</th><td><code>0.5</code></td></tr>\n"
                        "<tr><th>factor of reproduction in a catastrophe year "
                        "(--catastrophe-r)</th><td><code>1</code></td></tr>\n"));
  // Between seed and status there is a column for the varying parameter alone; --catastrophe-s was
  // given too but is the same in each set.
  EXPECT_THAT(report, HasSubstr("<th>seed</th><th>--catastrophe-p</th><th>status</th>"));
}

// A year list is no number: the sets are named by it, and no sweep is drawn.
TEST(StudyPictures, AVaryingYearListNamesTheSetsWithoutASweep) {
  TempDir dir;
  // A semicolon parts the values of the study, since commas, hyphens and slashes belong to a
  // single year list: here set 1 has year 10, set 2 years 20 and 30.
  const auto result = run_command(
      ZENTREL_STUDY_EXE, dir.path(),
      {"--seed", "4", "--n-sim", "10", "--supplement-years", "10;20-30/10", "--supplement-females",
       "2", "--quiet", "--csv", "t.csv", "--plots", "pics", "--report", "r.html"});
  ASSERT_EQ(result.exit_status, 0) << result.err;
  expect_pictures(dir, {"risk", "fan"});
  EXPECT_FALSE(fs::exists(dir.file("pics/sweep.svg")));
  const std::string risk = read_file(dir.file("pics/risk.svg"));
  EXPECT_THAT(risk, HasSubstr("set 1: supplement-years 10"));
  EXPECT_THAT(risk, HasSubstr("set 2: supplement-years 20-30/10"));
  EXPECT_THAT(risk, HasSubstr(">supplement years<"));
  // This is looked for in the raw picture, without caption_holds, so the line has to stand
  // unbroken in one element.
  EXPECT_THAT(risk, HasSubstr("Scenario: supplement-years varies, supplement-females 2, "
                              "supplement-males 0, supplement-age 3"));
  EXPECT_THAT(rows_from_n_sim(read_file(dir.file("r.html"))),
              HasSubstr("<tr><th>years of supplementation, written as harvest years "
                        "(--supplement-years)</th><td><code>10;20-30/10</code></td></tr>\n"));
}

// The same for a study's report.
TEST(StudyPictures, AScenarioThatDoesNothingLeavesTheReportAsItWas) {
  TempDir dir;
  // Both runs write the same t.csv on purpose: a different name would show in the command and make
  // the two reports differ.
  const std::string report = idle_report_as_plain(
      ZENTREL_STUDY_EXE, dir,
      {"--seed", "3", "--n-sim", "5", "--n-ini", "10,20", "--csv", "t.csv", "--report"},
      5);  // the page's and the four charts' captions (short enough for one line)
  EXPECT_EQ(report, read_file(dir.file("plain.html")));
}

// The combination is a usage error by itself; the test makes no earlier t.csv that could be
// resumed.
TEST(StudyPictures, ResumeWithPicturesIsRefused) {
  TempDir dir;
  const auto result = run_command(ZENTREL_STUDY_EXE, dir.path(),
                                  {"--seed", "5", "--csv", "t.csv", "--resume", "--plots", "pics"});
  EXPECT_EQ(result.exit_status, 2);
  EXPECT_THAT(result.err, HasSubstr("cannot be combined with --resume"));
}

}  // namespace
}  // namespace zentrel
