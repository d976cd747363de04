// A test program that links allocation_limit.cpp has its operator new refuse, on request, every allocation over a
// size: how a test runs code out of memory.
#pragma once

#include <cstddef>
#include <cstdint>

namespace narrex::test {

// The largest allocation that succeeds: any, unless a test says otherwise.
extern std::size_t largest_allocation;

// Runs the call with every allocation of more than `size` bytes refused, and gives its result.
template <class Call>
auto with_allocations_up_to(std::size_t size, Call call) {
  struct Limit {
    explicit Limit(std::size_t bytes) { largest_allocation = bytes; }
    ~Limit() { largest_allocation = SIZE_MAX; }
  } limit(size);
  return call();
}

}  // namespace narrex::test
