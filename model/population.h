#pragma once

// The agents of the current run, in one contiguous array with room reserved up to the agent
// budget. Memory is committed page by page as the population grows and handed back when it
// shrinks, so a population costs about 8 bytes per living agent and never moves.

#include <cstddef>
#include <cstdint>

#include "model/agent.h"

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

  // Throws OutOfMemoryError when the budget is reached.
  void append(const AGENT& agent) {
    if (size_ == capacity_) grow();
    data_[size_++] = agent;
  }
  // Throws OutOfMemoryError unless `count` more agents fit the budget; a cheap early check before
  // a loop of appends.
  void require_room_for(int64_t count) const;

  // Releases every agent (the run's population is replaced by an empty one).
  void clear();
  // Keeps the first `new_size` agents and releases the rest.
  void truncate(int32_t new_size);

  int64_t budget() const { return budget_; }
  // Changes the budget; releases every agent.
  void set_budget(int64_t budget);

 private:
  void grow();
  void release_pages_beyond(int32_t new_size);

  AGENT* data_ = nullptr;
  int32_t size_ = 0;
  int32_t capacity_ = 0;  // agents that fit the reserved range
  int64_t budget_ = 0;
  std::size_t reserved_bytes_ = 0;
  std::size_t committed_high_ = 0;  // bytes touched since the last release
};

}  // namespace zentrel
