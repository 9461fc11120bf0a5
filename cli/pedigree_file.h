#pragma once

// The pedigree file of zentrel-batch: a CSV of every animal of the runs it follows, with the
// header run,id,sex,mother,father,year_of_birth,year_of_death,F. A founder's parents are empty,
// and so is a father the mother's litter had none of, and the year of death of an animal alive at
// the end. Each run's rows are written at once, when the run ends; a write that fails is taken
// back, so that the file holds whole rows only.

#include <cstdint>
#include <span>
#include <string>
#include <utility>

#include "scenario/pedigree_column.h"
#include "study_output/output_file.h"

namespace zentrel {

inline constexpr const char* kPedigreeHeader =
    "run,id,sex,mother,father,year_of_birth,year_of_death,F\n";

// The row of one animal, with its line end.
std::string pedigree_row(int32_t run, const PedigreeAnimal& animal);

class PedigreeFile final : public PedigreeSink {
 public:
  // Follows runs 1 to `runs`; nothing is opened yet.
  PedigreeFile(std::string path, int32_t runs) : path_(std::move(path)), runs_(runs) {}

  // Makes or empties the file and writes its header. Throws std::runtime_error naming the file
  // and the system's reason when that fails, as do take_run and close.
  void open() {
    file_.create(path_);
    file_.write(kPedigreeHeader);
  }
  bool follows(int32_t run) const override { return run >= 1 && run <= runs_; }
  void take_run(int32_t run, std::span<const PedigreeAnimal> animals) override;
  void close() { file_.close(); }

 private:
  std::string path_;
  int32_t runs_;
  OutputFile file_;
};

}  // namespace zentrel
