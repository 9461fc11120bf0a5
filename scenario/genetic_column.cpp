/*
 * Keeps each living animal's identity, parents, inbreeding, neutral alleles, lethal alleles and a
 * mark for young that are to die, all in parallel arrays indexed by the animal's place. Founders
 * and births append to the arrays, keep() closes them up around the animals that stay, and clear()
 * empties them. Each of these must treat every array and the kinship alike, or places stop
 * matching. For births, fathers are drawn first, then kinship yields the inbreeding, then alleles
 * are passed on.
 */
#include "scenario/genetic_column.h"

#include <cmath>

namespace zentrel {

// Genetics draws from a stream of its own, so its draws do not shift those of the stream the
// forces share.
GeneticColumn::GeneticColumn(const GeneticShape& shape, const AnimalColumns& columns, uint64_t seed,
                             const MemoryRoom& room)
    : shape_(shape),
      carries_lethals_(shape.lethal_loci > 0.0),
      columns_(columns),
      stream_(seed),
      kinship_(room) {}

bool GeneticColumn::bit() {
  // One 64-bit draw serves 64 coin flips, lowest bit first. Unused bits wait for later calls, even
  // when uniforms are drawn in between, so adding or removing a flip changes all later results.
  if (bits_left_ == 0) {
    bits_ = stream_.next_u64();
    bits_left_ = 64;
  }
  const bool value = (bits_ & 1u) != 0;
  bits_ >>= 1;
  --bits_left_;
  return value;
}

// Knuth's product of uniforms: the means here are a few lethal alleles.
int32_t GeneticColumn::poisson(double mean) {
  if (mean <= 0.0) return 0;
  // Counts the uniforms whose running product stays above exp(-mean). For mean 1 the limit is
  // about 0.368: draws 0.8, 0.6, 0.5 give products 0.8, 0.48, 0.24, so the count is 2.
  const double limit = std::exp(-mean);
  int32_t count = 0;
  for (double product = stream_.uniform(); product > limit; product *= stream_.uniform()) ++count;
  return count;
}

std::span<const uint32_t> GeneticColumn::alleles(int32_t place, int32_t locus) const {
  // Pairs lie locus by locus within each animal: with 3 loci, place 2 and locus 1 start at (2 * 3
  // + 1) * 2 = 14. The returned span is void once alleles_ grows.
  const std::size_t at = (static_cast<std::size_t>(place) * static_cast<std::size_t>(shape_.loci) +
                          static_cast<std::size_t>(locus)) *
                         2;
  return {alleles_.data() + at, 2};
}

void GeneticColumn::add_founders(int32_t, int32_t count) {
  kinship_.add_founders(count);
  for (int32_t k = 0; k < count; ++k) {
    entries_.push_back({next_id_++, -1, -1, 0.0});
    const uint32_t founder = next_founder_++;
    for (int32_t locus = 0; locus < shape_.loci; ++locus) {
      // Founder f owns ids 2f and 2f + 1, so no two founders share an allele and each starts
      // heterozygous at every locus.
      alleles_.push_back(2 * founder);
      alleles_.push_back(2 * founder + 1);
    }
    // Each lethal gets a new, higher id, so a founder's list is sorted and has no pair.
    if (carries_lethals_) {
      for (int32_t carried = poisson(shape_.lethal_loci); carried > 0; --carried)
        lethal_ids_.push_back(next_lethal_++);
      // The end of this animal's lethals is the start of the next one's, so lethal_starts_ holds
      // one entry more than there are animals.
      lethal_starts_.push_back(lethal_ids_.size());
    }
    doomed_.push_back(0);
  }
}

// One allele of each parent at every locus; a lethal the parent carries twice always passes, one
// it carries once passes with probability 1/2.
void GeneticColumn::inherit(int32_t child, int32_t mother, int32_t father) {
  // Both alleles are copied out before the push, which may move the storage they are read from.
  // The maternal allele comes first in the pair.
  for (int32_t locus = 0; locus < shape_.loci; ++locus) {
    const uint32_t from_mother = alleles(mother, locus)[bit() ? 1 : 0];
    const uint32_t from_father = father >= 0 ? alleles(father, locus)[bit() ? 1 : 0]
                                             : 2 * next_founder_++;  // an unknown father's own
    alleles_.push_back(from_mother);
    alleles_.push_back(from_father);
  }
  const auto pass = [&](int32_t parent, std::vector<uint32_t>& out) {
    out.clear();
    if (parent < 0) return;
    const std::span<const uint32_t> carried = lethals(parent);
    for (std::size_t i = 0; i < carried.size(); ++i) {
      // Sorted lists put the two copies of a lethal side by side. The pair passes as one copy
      // without a coin flip, so a child gets at most one copy from each parent.
      if (i + 1 < carried.size() && carried[i + 1] == carried[i]) {
        out.push_back(carried[i]);
        ++i;
      } else if (bit()) {
        out.push_back(carried[i]);
      }
    }
  };
  bool homozygous = false;
  if (carries_lethals_) {
    pass(mother, maternal_);
    pass(father, paternal_);
    // The parents' spans point into lethal_ids_, so both must be fully read into the buffers
    // before this resize. Merging keeps the child's list sorted, which the pair tests rely on.
    const std::size_t first = lethal_ids_.size();
    lethal_ids_.resize(first + maternal_.size() + paternal_.size());
    std::merge(maternal_.begin(), maternal_.end(), paternal_.begin(), paternal_.end(),
               lethal_ids_.begin() + static_cast<std::ptrdiff_t>(first));
    // Starts at the child's second lethal, so that its first is not compared with the previous
    // animal's last.
    for (std::size_t i = first + 1; i < lethal_ids_.size(); ++i)
      homozygous |= lethal_ids_[i] == lethal_ids_[i - 1];
    lethal_starts_.push_back(lethal_ids_.size());
  }
  const double inbreeding = entries_[static_cast<std::size_t>(child)].inbreeding;
  bool dies = homozygous;
  // Survival has probability exp(-depression * F): with depression 3 and F 0.25 that is about
  // 0.47. The uniform is drawn only when it can matter.
  if (!dies && inbreeding > 0.0 && shape_.depression > 0.0)
    dies = stream_.uniform() >= std::exp(-shape_.depression * inbreeding);
  doomed_.push_back(dies ? 1 : 0);
}

// `first` must be the number of animals already held, since inherit() finds the child's entry by
// its place right after it is pushed.
void GeneticColumn::add_births(int32_t first, std::span<const int32_t> mothers) {
  const std::vector<int32_t>& sires = columns_.sires();
  const int32_t limit = columns_.sire_limit();
  // Working copies, because sires are struck off as they reach the limit; sired_ counts litters in
  // step with free_sires_. A limit of 0 means no limit.
  if (limit > 0) {
    free_sires_.assign(sires.begin(), sires.end());
    sired_.assign(sires.size(), 0);
  }
  // The fathers first, one draw a litter; then the kinship of all the young at once; then each
  // young's genes, in order.
  fathers_.resize(mothers.size());
  int32_t father = -1;
  // Mothers 4, 4, 7 take two draws: the first two young share a father.
  for (std::size_t k = 0; k < mothers.size(); ++k) {
    // A litter is a run of one mother's place: one father for all of it.
    if (k == 0 || mothers[k - 1] != mothers[k]) father = draw_father(sires, limit);
    fathers_[k] = father;
  }
  inbreeding_.resize(mothers.size());
  kinship_.add_births(mothers, fathers_, inbreeding_);
  for (std::size_t k = 0; k < mothers.size(); ++k) {
    const int32_t mother = mothers[k];
    const int32_t sire = fathers_[k];
    // Parents are stored by id, not place, because places change in keep() while ids do not. -1
    // stands for an unknown sire.
    entries_.push_back(
        {next_id_++, entry(mother).id, sire >= 0 ? entry(sire).id : -1, inbreeding_[k]});
    inherit(first + static_cast<int32_t>(k), mother, sire);
  }
}

// Returns a sire's place, or -1 when there is none or all have reached the limit.
int32_t GeneticColumn::draw_father(const std::vector<int32_t>& sires, int32_t limit) {
  if (limit == 0) return sires.empty() ? -1 : sires[stream_.below(sires.size())];
  if (free_sires_.empty()) return -1;
  const std::size_t chosen = stream_.below(free_sires_.size());
  const int32_t father = free_sires_[chosen];
  // The last sire fills the gap in both lists, so removal takes constant time and the counts stay
  // matched. With limit 2, a sire leaves on his second litter.
  if (++sired_[chosen] == limit) {
    free_sires_[chosen] = free_sires_.back();
    sired_[chosen] = sired_.back();
    free_sires_.pop_back();
    sired_.pop_back();
  }
  return father;
}

// `kept` lists the surviving places in increasing order; the copying below overwrites earlier
// places and would destroy data still to be read otherwise.
void GeneticColumn::keep(std::span<const int32_t> kept) {
  kinship_.keep(kept);
  keep_places(entries_, kept);
  if (carries_lethals_) {
    // Closed up in place: an animal kept never moves to a place after its own.
    std::size_t next = 0;
    std::size_t moved = 0;
    for (const int32_t place : kept) {
      const auto at = static_cast<std::size_t>(place);
      // Both bounds are read before any start is overwritten. With starts 0, 2, 3, 5 and places 0
      // and 2 kept, the second animal's two ids move from 3 to 2 and the starts become 0, 2, 4.
      const std::size_t from = lethal_starts_[at];
      const std::size_t count = lethal_starts_[at + 1] - from;
      // A few each: a call to move them would cost more than the moving.
      if (from != next)
        for (std::size_t k = 0; k < count; ++k) lethal_ids_[next + k] = lethal_ids_[from + k];
      lethal_starts_[moved++] = next;
      next += count;
    }
    // Closes the last animal's range.
    lethal_starts_[moved] = next;
    lethal_starts_.resize(moved + 1);
    lethal_ids_.resize(next);
  }
  keep_places(doomed_, kept);
  const auto per_animal = static_cast<std::size_t>(shape_.loci) * 2;
  std::size_t next = 0;
  for (const int32_t place : kept) {
    const std::size_t from = static_cast<std::size_t>(place) * per_animal;
    if (from != next)
      std::copy_n(alleles_.begin() + static_cast<std::ptrdiff_t>(from), per_animal,
                  alleles_.begin() + static_cast<std::ptrdiff_t>(next));
    next += per_animal;
  }
  alleles_.resize(next);
}

// Ids start again from 0, but the random stream and its leftover bits carry on, so the next
// population draws afresh.
void GeneticColumn::clear() {
  kinship_.clear();
  entries_.clear();
  alleles_.clear();
  lethal_ids_.clear();
  // The single 0 is the first animal's start; each addition then appends only an end.
  lethal_starts_.assign(1, 0);
  doomed_.clear();
  next_id_ = 0;
  next_founder_ = 0;
  next_lethal_ = 0;
}

}  // namespace zentrel
