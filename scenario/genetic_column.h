#pragma once

// What genetics keeps for every living animal: its id, its parents, its inbreeding F, the
// kinship table of the living (scenario/kinship_table.h), its two alleles at each neutral locus
// and the recessive lethal alleles it carries. Every litter's father is drawn among the year's
// sires (AnimalColumns::sires); each parent passes one of its two alleles at each locus, either
// one with probability 1/2, independently between loci. Founders are unrelated and not inbred;
// each carries two alleles of its own at every neutral locus and, at a Poisson number of loci of
// mean `lethal_loci`, a lethal allele of its own. Every draw is the column's own stream's.

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "model/animal_columns.h"
#include "scenario/kinship_table.h"
#include "scenario/scenario_stream.h"

namespace zentrel {

struct GeneticShape {
  int32_t loci = 0;          // neutral loci
  double lethal_loci = 0.0;  // mean lethal alleles of a founder (diploid): B2 P
  double depression = 0.0;   // b of exp(-b F), the first-year survival of the part not lethal
};

// One animal in the pedigree: its id, its parents' ids (-1 for a founder's) and its F.
struct PedigreeEntry {
  int64_t id;
  int64_t mother;
  int64_t father;
  double inbreeding;
};

class GeneticColumn final : public AnimalColumn {
 public:
  GeneticColumn(const GeneticShape& shape, const AnimalColumns& columns, uint64_t seed,
                const MemoryRoom& room = system_memory_room());

  void add_founders(int32_t first, int32_t count) override;
  void add_births(int32_t first, std::span<const int32_t> mothers) override;
  void keep(std::span<const int32_t> kept) override;
  void clear() override;

  int32_t size() const { return static_cast<int32_t>(entries_.size()); }
  const PedigreeEntry& entry(int32_t place) const {
    return entries_[static_cast<std::size_t>(place)];
  }
  const KinshipTable& kinship() const { return kinship_; }
  // The allele ids of the animal at `place` at neutral locus `locus` (two).
  std::span<const uint32_t> alleles(int32_t place, int32_t locus) const;
  // The lethal alleles it carries, increasing; one twice is homozygous.
  std::span<const uint32_t> lethals(int32_t place) const {
    if (!carries_lethals_) return {};
    const auto at = static_cast<std::size_t>(place);
    return {lethal_ids_.data() + lethal_starts_[at], lethal_starts_[at + 1] - lethal_starts_[at]};
  }
  // Whether the young at `place` is to die in its first year: homozygous for a lethal, or failed
  // its draw of exp(-b F).
  bool doomed(int32_t place) const { return doomed_[static_cast<std::size_t>(place)] != 0; }
  // The year's young are through their first year: none is doomed any more.
  void spare_all() { std::fill(doomed_.begin(), doomed_.end(), uint8_t{0}); }
  const GeneticShape& shape() const { return shape_; }

 private:
  bool bit();
  int32_t poisson(double mean);
  void inherit(int32_t child, int32_t mother, int32_t father);
  // A litter's father among `sires`, each siring at most `limit` litters (0: any number); -1
  // when none is left.
  int32_t draw_father(const std::vector<int32_t>& sires, int32_t limit);

  GeneticShape shape_;
  bool carries_lethals_;  // without lethals, no animal keeps a list of them
  const AnimalColumns& columns_;
  ScenarioStream stream_;
  KinshipTable kinship_;
  std::vector<PedigreeEntry> entries_;
  std::vector<uint32_t> alleles_;  // 2 loci per animal, locus by locus
  // The lethals of every animal in one list, animal after animal: the animal at place i has
  // those from lethal_starts_[i] to lethal_starts_[i + 1].
  std::vector<uint32_t> lethal_ids_;
  std::vector<std::size_t> lethal_starts_{0};
  std::vector<uint8_t> doomed_;
  std::vector<int32_t> free_sires_;  // under a limit: the sires with litters left
  std::vector<int32_t> sired_;       // litters each of those has sired this year
  std::vector<int32_t> fathers_;     // of the births under way, and their F
  std::vector<double> inbreeding_;
  std::vector<uint32_t> maternal_;  // the lethals a young takes from each parent
  std::vector<uint32_t> paternal_;
  int64_t next_id_ = 0;
  uint32_t next_founder_ = 0;  // a founder's alleles at every locus are 2 n and 2 n + 1
  uint32_t next_lethal_ = 0;
  uint64_t bits_ = 0;
  int bits_left_ = 0;
};

}  // namespace zentrel
