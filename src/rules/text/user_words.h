// What happens to a word as soon as it is read, before the tokeniser sees it.
#pragma once

#include "runtime/braid/sync_mark.h"

namespace narrex {

// Translates each run of letters and digits by the user's main dictionary, or else as a special token.
void lookup_user_word(Span word);

}  // namespace narrex
