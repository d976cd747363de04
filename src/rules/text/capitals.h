// Whether a word in capitals is said (NASA) or spelled (FBI).
#pragma once

#include "runtime/braid/sync_mark.h"

namespace narrex {

// Two word tables hold the exceptions; otherwise it is spelled when its letters make no English syllables.
bool caps_word_spelled(Span capitals);

}  // namespace narrex
