// The phonetic transcription that the host reads back: "[0hx1lo], [1wRld]." A word stands in brackets, each syllable
// begins with its stress, and the punctuation of the text follows each phrase.
#pragma once

#include "runtime/braid/sync_mark.h"

namespace narrex {

struct TranscriptionOptions {
  bool flush_terminated = false;  // the final period is the engine's own, and is left out
  bool spr_narrow = false;        // flaps, glottal stops and the halves of diphthongs and affricates as they are spoken
  Mark span_end;                  // the end of the stretch that was pronounced last
};

// Appends the phrases that the braid holds to `sprout`.
void print_transcription(const TranscriptionOptions& options);

}  // namespace narrex
