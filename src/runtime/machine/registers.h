// The rule engine's registers: the state that the running rule procedure works with. Entering a procedure saves the
// caller's registers in its frame record and leaving it restores them, so a procedure never sees its callee's.
// Backtracking restores the scan cursor and trailed variables only.
#pragma once

#include <cstdint>

#include "runtime/braid/time.h"
#include "runtime/machine/cursor.h"

namespace narrex {

// Where a search goes on: a rule's alternative, the body or the exit of a loop. Its meaning is up to the procedure
// that pushes it; 0 is none.
using Label = int;

// The outcome of the latest comparison: the first operand against the second.
enum class Comparison : std::uint8_t { equal = 0, greater = 1, less = 255 };

struct Machine {
  Label current_label = 0;  // the exit of the loop or the rule that is running
  Label second_label = 0;
  Label pending_label = 0;  // taken by the next landing pad instead of backtracking; not saved with a frame
  bool trail = false;       // while set, a write to a variable first records its old value
  ScanCursor cursor;
  ContextStreams context;  // of the running procedure, which fence the cursor's steps
  TimeValue left;          // the span pointers, between which the statements act
  TimeValue right;
  Comparison comparison = Comparison::equal;
  int value_top = -1;  // the latest entry of the value stack
  // The running procedure's variables, for a look-up by code, where a procedure names them. None does here: the chart
  // is handed its pointer variables with their names, and nothing else looks a variable up.
  const void* variable_table = nullptr;
};
extern Machine machine;

}  // namespace narrex
