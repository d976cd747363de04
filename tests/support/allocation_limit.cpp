/*
 * Replaces the global operator new and delete with versions over malloc and free that consult two
 * atomic limits before each allocation. The throwing form goes through the nothrow one, so both
 * refuse under the same conditions.
 */
#include "support/allocation_limit.h"

#include <cstdlib>
#include <new>

std::atomic<std::size_t> narrex::test::largest_allocation = SIZE_MAX;
std::atomic<std::size_t> narrex::test::allocations_left = SIZE_MAX;

namespace {

// Takes one allocation from those left, unless none are; SIZE_MAX stands for no count.
bool count_allocation() {
  std::size_t left = narrex::test::allocations_left.load(std::memory_order_relaxed);
  while (left != SIZE_MAX) {
    if (left == 0) return false;
    // A failed exchange reloads `left`, so losing a race to another thread leads back to the check
    // for 0 and the count cannot wrap below it.
    if (narrex::test::allocations_left.compare_exchange_weak(left, left - 1, std::memory_order_relaxed)) return true;
  }
  return true;
}

}  // namespace

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  // The size is tested first, so an allocation refused for its size does not use up one of the
  // count.
  if (size > narrex::test::largest_allocation.load(std::memory_order_relaxed) || !count_allocation()) return nullptr;
  return std::malloc(size);
}
void* operator new(std::size_t size) {
  void* const memory = operator new(size, std::nothrow);
  return memory ? memory : throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
