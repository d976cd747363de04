// The start-up of the rule engine's memory: the run-time stack, the braid heap and the value stack.
#pragma once

namespace narrex {

// False after a report.
bool mem_init();

}  // namespace narrex
