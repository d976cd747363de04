// Bringing the run time up and ending it.
#pragma once

#include "data/stream.h"

namespace narrex {

// Leaves the logical files defined, the braid empty, the dictionaries loaded from the current directory, and every
// later error raising the abort flag. False after a report.
bool rt_start();

// Ends the host's process, after its exit handlers.
[[noreturn]] void exit_program(int status);

// From now on these streams, and no others, are nonsequential.
void declare_nonseq_streams(StreamSet streams);

}  // namespace narrex
