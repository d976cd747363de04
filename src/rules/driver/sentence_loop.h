// The main loop of the rule program: read, tokenise, make words, and speak each sentence as soon as it is complete.
#pragma once

#include <cstdint>

namespace narrex {

enum class LoopMode : std::uint8_t {
  sentences,   // an unfinished sentence waits in the braid for the next call, and so does the last word, untouched
  everything,  // a period is added where the text lacks one
};

void sentence_loop(LoopMode mode);

// Readies an empty braid for text, and undoes the commands that hold only as long as the braid does.
void reset_braid();

// Drops the sentence in hand, and what the host's text still holds.
void discard_all();

}  // namespace narrex
