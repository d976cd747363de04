// The tokeniser's rules for letters: whether a run of them is a word, an abbreviation, or to be spelled. Each returns
// where the tokeniser goes on.
#pragma once

#include "rules/language/views.h"

namespace narrex {

Mark read_letters(Letter first);

// An apostrophe with no letter before it: the start of 'tis, or a quote.
Mark read_apostrophe(Letter apostrophe);

}  // namespace narrex
