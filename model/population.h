#pragma once

// The agents of the current run, in one contiguous array with room reserved up to the agent
// budget. Memory is committed page by page as the population grows and handed back when it
// shrinks, so a population costs 8 bytes per living agent plus at most 2 MiB (pages of 4 KiB in
// the first 2 MiB, of 2 MiB beyond), and never moves.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "model/agent.h"
#include "model/agent_word.h"

namespace zentrel {

// Half of the physical memory in agents, capped at the largest 32-bit population size.
int64_t default_agent_budget();

class Population {
 public:
  explicit Population(int64_t budget = default_agent_budget());
  ~Population();
  Population(const Population&) = delete;
  Population& operator=(const Population&) = delete;

  int32_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  AGENT& operator[](int32_t i) { return data_[i]; }
  const AGENT& operator[](int32_t i) const { return data_[i]; }
  AGENT* data() { return data_; }
  const AGENT* data() const { return data_; }

  // Throws OutOfMemoryError when the budget is reached or the system has no memory left.
  void append(const AGENT& agent) {
    if (size_ == room_) widen_room_or_throw();
    data_[size_++] = agent;
  }
  // Throws OutOfMemoryError unless `count` more agents fit the budget; a cheap early check before
  // a loop of appends.
  void require_room_for(int64_t count) const;

  // True when `count` more agents fit the budget and the memory the system has left. The places
  // data()[size()] to data()[size() + count - 1] may then be written directly, and
  // extend_into_room makes those up to a new size part of the population. False changes nothing.
  bool make_room_for(int64_t count) {
    return count <= static_cast<int64_t>(room_) - size_ || widen_room(size_ + count);
  }
  // Takes the agents written behind the last one into the population; `new_size` must lie within
  // the room that make_room_for gave. The place at `new_size` may have been written too.
  void extend_into_room(int32_t new_size);

  // Releases every agent (the run's population is replaced by an empty one).
  void clear();
  // Keeps the first `new_size` agents and releases the rest. Memory goes back to the system once
  // enough lies unused above the population (see population.cpp); never less than 60 KiB.
  void truncate(int32_t new_size) {
    if (new_size >= size_) return;
    note_touched(size_);
    size_ = new_size;
    // A year's deaths seldom free that much in a small population: no call then.
    if (touched_bytes_ - static_cast<std::size_t>(new_size) * sizeof(AGENT) >= kReleaseCheck)
      release_unused();
  }

  int64_t budget() const { return budget_; }
  // Changes the budget; releases every agent.
  void set_budget(int64_t budget);

  // Bytes of the array that may hold committed pages now: what the population costs.
  std::size_t committed_bytes() const;

 private:
  bool reserve();
  bool widen_room(int64_t agents);
  void widen_room_or_throw();
  static constexpr std::size_t kReleaseCheck = std::size_t{60} << 10;

  void note_touched(int64_t agents) {
    const auto bytes = static_cast<std::size_t>(agents) * sizeof(AGENT);
    if (bytes > touched_bytes_) touched_bytes_ = bytes;
  }
  void release_unused();

  void* mapping_ = nullptr;
  std::size_t mapping_bytes_ = 0;
  AGENT* data_ = nullptr;
  int32_t size_ = 0;
  int32_t room_ = 0;  // agents that may be written without a further check
  int64_t budget_ = 0;
  std::size_t reserved_bytes_ = 0;  // from data_
  std::size_t touched_bytes_ = 0;   // the highest byte written since the last release
};

// Whether a mature male is among the agents: what the next REPRODUCTION reads.
bool has_mature_male(const Population& population);

}  // namespace zentrel
