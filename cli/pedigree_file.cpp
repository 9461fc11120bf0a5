/*
 * Builds a run's rows in memory, one pedigree_row per animal, and passes the joined text to the
 * output file in a single write.
 */
#include "cli/pedigree_file.h"

#include <charconv>

namespace zentrel {

namespace {

// A negative value leaves its field empty: -1 adds nothing, while 0 is written as "0".
void add_number(std::string& row, int64_t value) {
  if (value >= 0) row += std::to_string(value);
}

// The shortest text that reads back as the same double.
void add_real(std::string& row, double value) {
  // The longest shortest-form double takes 24 characters, such as -2.2250738585072014e-308, so
  // to_chars cannot run out of room here.
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value);
  row.append(text, written.ptr);
}

}  // namespace

std::string pedigree_row(int32_t run, const PedigreeAnimal& animal) {
  std::string row = std::to_string(run) + ',' + std::to_string(animal.id) + ',' + animal.sex + ',';
  add_number(row, animal.mother);
  row += ',';
  add_number(row, animal.father);
  row += ',' + std::to_string(animal.born) + ',';
  add_number(row, animal.died);
  row += ',';
  add_real(row, animal.inbreeding);
  row += '\n';
  return row;
}

void PedigreeFile::take_run(int32_t run, std::span<const PedigreeAnimal> animals) {
  std::string rows;
  for (const PedigreeAnimal& animal : animals) rows += pedigree_row(run, animal);
  file_.write(rows);
}

}  // namespace zentrel
