/*
 * Maps private zeroed pages, and can drop their contents while the address range stays mapped.
 */
#include <sys/mman.h>

#include "platform/platform.h"

namespace narrex::platform {

std::byte* allocate_pages(std::size_t bytes) {
  void* const pages = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  // mmap reports failure as MAP_FAILED, which is not null.
  return pages == MAP_FAILED ? nullptr : static_cast<std::byte*>(pages);
}

// The pages then read as zeros.
void discard_pages(std::byte* pages, std::size_t bytes) { madvise(pages, bytes, MADV_DONTNEED); }

}  // namespace narrex::platform
