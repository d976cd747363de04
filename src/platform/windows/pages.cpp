#include <windows.h>

#include "platform/platform.h"

namespace narrex::platform {

std::byte* allocate_pages(std::size_t bytes) {
  return static_cast<std::byte*>(VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
}

// The pages stay committed, and so readable; the system may take their contents, and their memory, whenever it likes.
void discard_pages(std::byte* pages, std::size_t bytes) {
  VirtualAlloc(pages, bytes, MEM_RESET, PAGE_READWRITE);
  VirtualUnlock(pages, bytes);  // takes them out of the working set at once
}

}  // namespace narrex::platform
