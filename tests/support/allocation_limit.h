// A test program that links allocation_limit.cpp has its operator new refuse, on request, every allocation over a
// size, or every allocation after a number of them: the two ways a test runs code out of memory.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace narrex::test {

// The largest allocation that succeeds: any, unless a test says otherwise.
extern std::atomic<std::size_t> largest_allocation;

// How many more allocations succeed, on any thread: all, unless a test says otherwise.
extern std::atomic<std::size_t> allocations_left;

// A limit in force while it lives; SIZE_MAX is none.
class Limit {
 public:
  Limit(std::atomic<std::size_t>& limit, std::size_t value) : limit_(limit) { limit_ = value; }
  ~Limit() { limit_ = SIZE_MAX; }
  Limit(const Limit&) = delete;
  Limit& operator=(const Limit&) = delete;

 private:
  std::atomic<std::size_t>& limit_;
};

// Runs the call with every allocation of more than `size` bytes refused, and gives its result.
template <class Call>
auto with_allocations_up_to(std::size_t size, Call call) {
  const Limit limit(largest_allocation, size);
  return call();
}

// Runs the call with every allocation after its first `count` refused, and gives its result.
template <class Call>
auto with_first_allocations(std::size_t count, Call call) {
  const Limit limit(allocations_left, count);
  return call();
}

// How many allocations the call makes, with none refused.
template <class Call>
std::size_t allocations_of(Call call) {
  constexpr std::size_t kPlenty = SIZE_MAX - 1;
  return with_first_allocations(kPlenty, [&] {
    call();
    return kPlenty - allocations_left.load();
  });
}

}  // namespace narrex::test
