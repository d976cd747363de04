// The commands that a text may carry behind a backquote. docs/input.md lists them.
#pragma once

#include "runtime/braid/sync_mark.h"

namespace narrex {

// Obeys the command whose backquote follows `from`, or reads it as text. Returns where the tokeniser goes on.
Mark inline_command(Mark from);

}  // namespace narrex
