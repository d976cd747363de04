// Handing a sentence to the synthesis driver: word by word while later chunks are still to come, or whole at its end.
#pragma once

#include "rules/driver/state.h"

namespace narrex {

// Word by word. The output is opened and told how much speech to expect, and how much to gather before it plays.
void synthesize_ready();

// Speaks on to the end of the word, or as far as its pitch is known, and deletes what is no longer needed.
void speak_word(Span word);

// Speaks the whole braid, with the voice of its first word.
bool synthesize_sentence(int selector, double held_back_ms);

// The same to the file that the last command named, with a line on `cmdout` when it fails.
bool synthesize_or_report();

// At the end of every sentence: speaks it unless that has been done word by word, and moves on to the next file.
void finish_speech();

void reset_speech();

}  // namespace narrex
