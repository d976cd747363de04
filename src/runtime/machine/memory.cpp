#include "runtime/machine/memory.h"

#include "runtime/braid/heap.h"
#include "runtime/machine/stack.h"

namespace narrex {

bool mem_init() {
  if (!stack_init(kStackSize) || !heap_reset()) return false;  // the braid heap, started afresh
  stack_set_frame_item(stack_top());
  machine.value_top = -1;
  return true;
}

}  // namespace narrex
