// The entries of the rule program, which the exported functions call. An abort leaves any of them as RuleAbort.
#pragma once

namespace narrex {

// Puts everything that rules keep between calls back to what it was when the library was loaded.
void rules_reset();

// Prepares the empty braid for text, and loads the user dictionaries.
void rules_start();

// Speak what `wordsin` has: its complete sentences, or all of it.
void run_sentences();
void run_remaining();

}  // namespace narrex
