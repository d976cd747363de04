// Closing a phrase or the sentence: its token and tune, its main accent, and the pause that its punctuation becomes.
#pragma once

#include <cstdint>

#include "runtime/braid/sync_mark.h"

namespace narrex {

enum class PunctKind : std::uint8_t {
  period,  // or a colon
  question,
  strong_question,  // ?? or ?!
  exclamation,
  strong_exclamation,  // !!
  comma,               // or a semicolon; ends the sentence only at the end of the text
};

// `punctuation` includes a closing quote or bracket.
void end_phrase(PunctKind kind, Span punctuation);

// In `"Go home," she said.` the quotation has the main accent, and the rest trails after it without a break.
void end_quoted_speech();

}  // namespace narrex
