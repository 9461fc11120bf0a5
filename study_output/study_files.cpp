/*
 * Writes a study's tables as its batches come in and lets a stopped study go on. The constructor
 * checks and locks the paths and, for a resume, has check_resume hold the rows on disk against the
 * plan; open then creates the files or trims them to what that found. batch_finished feeds the
 * files that are open and gathers a set's replicates in the pool until its pooled row can be made.
 * finish closes everything before the growing files take their final form. With a baseline the
 * rows pass through compared_, so one batch can yield no row or several.
 */
#include "study_output/study_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "base/study_input_error.h"
#include "study_output/json_table.h"
#include "study_output/study_paths.h"
#include "study_output/table_rows.h"

namespace zentrel {

namespace {

// stat follows links, so a link that points nowhere counts as missing.
bool exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

// A batch record with no runs: the rows' layout, and the fields fixed before a batch runs.
BatchRecord blank_record(const StudyPlan& plan, int64_t k) {
  BatchRecord record = batch_record(plan, k);
  // There are no runs, but the plan's thresholds are passed all the same, because the layout of
  // the rows depends on them.
  record.measures = measure_runs({}, plan.quasi_thresholds);
  record.curves = year_curves({}, 0, plan.quasi_thresholds);
  return record;
}

// The lines of the curves file after its first `done` batches: the header, then years 0 to the
// set's horizon for each batch.
uint64_t curve_lines(const StudyPlan& plan, uint64_t done) {
  // Without horizons of their own, all sets have kCurveYears lines a batch. With them, a horizon
  // of 50 gives 51 lines, years 0 to 50, so two batches of that set and the header make 103.
  if (plan.set_years.empty()) return 1 + done * kCurveYears;
  uint64_t lines = 1;
  for (uint64_t k = 1; k <= done; ++k)
    lines += static_cast<uint64_t>(plan.years_of_set(plan.set_of(static_cast<int64_t>(k)))) + 1;
  return lines;
}

// The start of batch k's row, the fields that name the batch, then a comma.
std::string row_identity(const StudyPlan& plan, int64_t k) {
  TableRow row = batch_row(blank_record(plan, k), plan);
  row.resize(batch_identity_fields(plan));
  std::string line = csv_line(row);
  // The comma takes the place of the newline and closes the last field; without it a value of 1
  // would also match a row that has 12 there.
  line.back() = ',';
  return line;
}

std::string table_header(const StudyPlan& plan) {
  return csv_header(batch_row(blank_record(plan, 1), plan));
}

// Creates a table's file, or takes standard output for "-".
void open_table(OutputFile& file, const std::string& path) {
  if (is_standard_output(path))
    file.use_standard_output();
  else
    file.create(path);
}

// Opens a file of a resumed study after its first `lines` lines; the null device just opens.
void reopen_after(OutputFile& file, const std::string& path, uint64_t lines) {
  // The null device has no lines to count or keep, so it cannot go through scan_lines.
  if (is_null_device(path))
    file.create(path);
  else
    file.reopen_at(path, scan_lines(path, lines).end_offset);
}

}  // namespace

StudyFiles::StudyFiles(const StudyFileNames& options, const StudyPlan& plan,
                       const std::vector<NamedFile>& others)
    : options_(options), plan_(plan) {
  // A baseline of 0 means none, and the rows then go out as they are made.
  if (plan.baseline > 0) compared_.emplace(plan);
  const std::vector<NamedFile> files = check_study_paths(options, others, locks_);
  // When nothing was written, resuming_ stays false and first_batch_ stays 1, so open starts
  // afresh although --resume was given.
  if (options.resume && !nothing_written()) {
    const Resume resume = check_resume();
    first_batch_ = resume.batches_done + 1;
    table_bytes_ = resume.table_bytes;
    any_set_failed_ = resume.any_set_failed;
    resuming_ = true;
  }
  if (options.resume) remove_stale_study_temporaries(files);  // once the resume is sound
}

void StudyFiles::lock(const std::vector<NamedFile>& files) {
  if (const auto problem = locks_.take(files)) throw StudyInputError(*problem);
}

// The table itself must be there and empty, while the other files may also be missing. A missing
// table gives false, and check_resume then refuses the resume. The JSON table and the curves are
// looked up under the names their rows grow under.
bool StudyFiles::nothing_written() const {
  struct stat info {};
  const auto empty_or_missing = [&](const std::optional<std::string>& path) {
    return !path || ::stat(path->c_str(), &info) != 0 || is_null_device(*path) ||
           (S_ISREG(info.st_mode) && info.st_size == 0);
  };
  const auto empty_rows = [&](const std::optional<std::string>& path) {
    return !path || empty_or_missing(growing_path(*path));
  };
  return ::stat(options_.csv->c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size == 0 &&
         empty_or_missing(options_.pooled) && empty_rows(options_.json) &&
         empty_rows(options_.curves);
}

// Reads the table row by row, as its rows say how far the study came, then makes sure that each of
// the other files reaches at least as far. It changes nothing: the counts it returns are what open
// later trims to.
StudyFiles::Resume StudyFiles::check_resume() const {
  const std::string& path = *options_.csv;
  std::ifstream in(path, std::ios::binary);
  if (!in) throw StudyInputError("--resume: cannot read " + path);
  std::string line;
  const std::string header = table_header(plan_);
  // An empty regular table gets here only when another output has content, since nothing_written
  // catches the case where all are empty. It has its own message because the header test would
  // blame the options.
  if (in.peek() == std::char_traits<char>::eof())
    throw StudyInputError("--resume: " + path +
                          " is empty: the study had not written a row; run it again without "
                          "--resume");
  if (!std::getline(in, line) || line + "\n" != header)
    throw StudyInputError("--resume: " + path +
                          " does not start with this study's header (other --quasi?)");
  Resume resume;
  // With no whole set in the table, this stands: the header is kept and the study runs from batch
  // 1.
  resume.table_bytes = header.size();
  uint64_t bytes_after_row = header.size();
  int64_t rows = 0;
  int64_t first_failed = 0;  // the first kept row whose batch ended with an error
  // A row without its newline was cut short by the stop; it sets eof and is not counted.
  while (rows < plan_.batches() && std::getline(in, line) && !in.eof()) {
    const std::string identity = row_identity(plan_, rows + 1);
    if (line.compare(0, identity.size(), identity) != 0)
      throw StudyInputError("--resume: " + path + ":" + std::to_string(rows + 2) +
                            ": the row is not this study's (other options or --seed?)");
    ++rows;
    bytes_after_row += line.size() + 1;
    // "ok", or "ok; det_r not finite": the batch ended without an error.
    const bool ok = line.compare(identity.size(), 3, "ok,") == 0 ||
                    line.compare(identity.size(), 3, "ok;") == 0;
    if (!ok && first_failed == 0) first_failed = rows;
    // Whole sets only, so that the pooled rows can be made again.
    if (rows % plan_.replicates == 0) {
      // With 10 replicates and 27 rows in the table, batches_done ends at 20 and the cut falls
      // after row 20; batches 21 to 27 are run again.
      resume.batches_done = rows;
      resume.table_bytes = bytes_after_row;
    }
  }
  // A failure past the cut does not count, as that batch runs again: a first failure in row 23
  // with 20 rows kept gives false.
  resume.any_set_failed = first_failed != 0 && first_failed <= resume.batches_done;
  const auto check_rows = [&](const char* option, const std::optional<std::string>& final_path,
                              uint64_t lines_needed) {
    if (!final_path || is_null_device(*final_path)) return;
    const bool complete = resume.batches_done == plan_.batches();
    // The study had ended and finish had already given the file its name, so no growing file is
    // left to check.
    if (complete && !exists(growing_path(*final_path)) && exists(*final_path)) return;
    if (!exists(growing_path(*final_path)) ||
        scan_lines(growing_path(*final_path), lines_needed).complete_lines < lines_needed)
      throw StudyInputError(std::string("--resume: ") + option + " " + growing_path(*final_path) +
                            " is missing or holds fewer rows than the table");
  };
  const auto done = static_cast<uint64_t>(resume.batches_done);
  // The growing JSON file has one line a batch and no header, so its count is `done` itself; the
  // curves count includes their header.
  check_rows("--json", options_.json, done);
  check_rows("--curves", options_.curves, curve_lines(plan_, done));
  if (options_.pooled && !is_null_device(*options_.pooled)) {
    // The header and a row per whole set: 20 batches of 10 replicates need 3 lines.
    const uint64_t pooled_lines = 1 + done / static_cast<uint64_t>(plan_.replicates);
    if (!exists(*options_.pooled) ||
        scan_lines(*options_.pooled, pooled_lines).complete_lines < pooled_lines)
      throw StudyInputError("--resume: --pooled " + *options_.pooled +
                            " is missing or holds fewer rows than the table");
  }
  return resume;
}

void StudyFiles::open() {
  const std::string header = table_header(plan_);
  const BatchRecord blank = blank_record(plan_, 1);
  if (!resuming_) {
    if (options_.csv && !is_standard_output(options_.csv))
      table_.create(*options_.csv);
    else
      table_.use_standard_output();
    table_.write(header);
    if (options_.pooled) {
      open_table(pooled_, *options_.pooled);
      pooled_.write(csv_header(pooled_row(1, plan_, "ok", blank.measures)));
    }
    // A JSON table for standard output opens no file here; its rows gather in json_rows_ until
    // finish.
    if (options_.json && !is_standard_output(options_.json))
      json_.create(growing_path(*options_.json));
    if (options_.curves) {
      open_table(curves_, growing_path(*options_.curves));
      curves_.write(csv_header(curve_rows(blank, plan_).front()));
    }
    return;
  }
  const auto done = static_cast<uint64_t>(first_batch_ - 1);
  const bool complete = first_batch_ > plan_.batches();
  table_.reopen_at(*options_.csv, table_bytes_);
  if (options_.pooled)
    reopen_after(pooled_, *options_.pooled, 1 + done / static_cast<uint64_t>(plan_.replicates));
  // When every batch is done and the growing file is gone, the table already has its name. json_
  // then stays closed, and finish leaves the table as it is. If the growing file is still there,
  // it is reopened so that finish can complete it.
  if (options_.json && !(complete && !exists(growing_path(*options_.json))))
    reopen_after(json_, growing_path(*options_.json), done);
  if (options_.curves && !(complete && !exists(growing_path(*options_.curves))))
    reopen_after(curves_, growing_path(*options_.curves), curve_lines(plan_, done));
}

void StudyFiles::add_to_pool(const BatchRecord& record) {
  // The first replicate starts a new pool. A resume goes on after a whole set, so its first batch
  // passes here too and no pool starts halfway.
  if (record.replicate == 1) {
    pool_sizes_.clear();
    pool_error_.reset();
    pool_tally_ = ScenarioTally{};
    pool_females_ = pool_males_ = 0;
  }
  pool_growth_.append(pool_sizes_, record.result.sizes);
  // The set's first error stays, and later ones do not replace it.
  if (record.result.error && !pool_error_) pool_error_ = *record.result.error;
  pool_tally_ += record.result.scenario_tally;
  pool_females_ += record.result.final_females;
  pool_males_ += record.result.final_males;
  // The pooled row waits for the last replicate; that record then supplies the years and the other
  // fields the replicates share.
  if (record.replicate < plan_.replicates) return;
  const int years = record.result.years;
  SetMeasures measures = measure_runs(pool_sizes_, plan_.quasi_thresholds, years);
  // The pooled sizes say nothing of the sexes, so the sums kept beside them are filled in here.
  measures.final_females = pool_females_;
  measures.final_males = pool_males_;
  ScenarioMeasures scenario;
  if (plan_.projection)
    scenario = scenario_measures(pool_tally_, pool_sizes_, record.result.n_ini,
                                 record.scenario.projection, years);
  if (plan_.criterion.wanted())
    scenario.criterion =
        criterion_of_runs(plan_.criterion, pool_sizes_, record.result.projection, years);
  TableRow row = pooled_row(record.set, plan_, pool_error_.value_or("ok"), measures, scenario);
  std::string lines;
  if (compared_)
    for (const TableRow& ready : compared_->pooled(std::move(row), record.set, measures))
      lines += csv_line(ready);
  else
    lines = csv_line(row);
  if (!lines.empty()) pooled_.write(lines);
  // Swapping with an empty vector gives the memory back, which clear alone would not do.
  std::vector<int32_t>().swap(pool_sizes_);
}

void StudyFiles::batch_finished(const BatchRecord& record) {
  if (record.result.error) any_set_failed_ = true;
  // A file that was never opened is passed over, so options not given need no test here.
  if (curves_.is_open()) {
    std::string lines;
    for (const TableRow& row : curve_rows(record, plan_)) lines += csv_line(row);
    curves_.write(lines);
  }
  TableRow row = batch_row(record, plan_);
  std::vector<TableRow> rows;
  if (compared_)
    rows = compared_->batch(std::move(row), record);
  else
    rows.push_back(std::move(row));
  // Both forms are made from the same finished rows, so the JSON table and the CSV table hold the
  // same rows in the same order.
  std::string json_lines, lines;
  for (const TableRow& ready : rows) {
    json_lines += json_object(ready) + "\n";
    lines += csv_line(ready);
  }
  if (json_.is_open() && !json_lines.empty()) json_.write(json_lines);
  if (is_standard_output(options_.json)) json_rows_ += json_lines;
  if (pooled_.is_open()) add_to_pool(record);
  if (!lines.empty()) table_.write(lines);  // last: the table's rows say what is done
}

void StudyFiles::finish() {
  // All four are closed first, so that the steps below work from files that are fully written.
  table_.close();
  pooled_.close();
  curves_.close();
  json_.close();
  const auto take_name = [](const std::optional<std::string>& path) {
    return path && !is_null_device(*path) && !is_standard_output(path) &&
           exists(growing_path(*path));
  };
  if (is_standard_output(options_.json))
    write_json_table_out(plan_, batch_row(blank_record(plan_, 1), plan_), json_rows_);
  // The curves already have their final form and are only renamed. The JSON rows are bare lines,
  // and write_json_table makes the table from them.
  if (take_name(options_.curves)) rename_file(growing_path(*options_.curves), *options_.curves);
  if (take_name(options_.json))
    write_json_table(plan_, batch_row(blank_record(plan_, 1), plan_), growing_path(*options_.json),
                     *options_.json);
}

void StudyFiles::remove_partial_files() {
  // The files are closed before their names are removed.
  for (OutputFile* file : {&table_, &pooled_, &json_, &curves_}) file->abandon();
  for (const std::optional<std::string>& path : {options_.json, options_.curves}) {
    struct stat info {};
    // For the null device growing_path gives the device itself, which must not be removed; hence
    // this test and the one for a regular file.
    if (path && !is_null_device(*path) && ::stat(growing_path(*path).c_str(), &info) == 0 &&
        S_ISREG(info.st_mode))
      std::remove(growing_path(*path).c_str());
  }
}

}  // namespace zentrel
