#include "support/allocation_limit.h"

#include <cstdlib>
#include <new>

std::size_t narrex::test::largest_allocation = SIZE_MAX;

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return size <= narrex::test::largest_allocation ? std::malloc(size) : nullptr;
}
void* operator new(std::size_t size) {
  void* const memory = operator new(size, std::nothrow);
  return memory ? memory : throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
