// The tokeniser's rules for punctuation and hyphens: which of them end a phrase or the sentence, and which are spoken.
#pragma once

#include "rules/language/views.h"

namespace narrex {

// Each returns where the tokeniser goes on.
Mark read_punctuation(Letter mark);
Mark read_hyphen(Letter hyphen);

// The end of exactly three periods that follow, blanks aside; unset if there are none.
Mark match_ellipsis(Mark from);

// Whether the mark that follows ends the sentence even after an abbreviation. One blank after it is not enough: it
// takes a closing quote, two blanks and no small letter, or the end of the text.
bool closing_punct_follows(Mark position);

}  // namespace narrex
