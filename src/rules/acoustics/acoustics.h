// The acoustic rules: they turn timed phones into the parameter tracks that the synthesiser reads.
#pragma once

#include "runtime/braid/sync_mark.h"

namespace narrex {

// ---- Acoustic nuclei

// Gives each nucleus of the chunk its `anuc` token. `continues` is carried from chunk to chunk: the last nucleus ran on
// into a vowel, whose acoustic nucleus begins where that one ended.
void make_acoust_nuc(Span chunk, bool& continues);

// Stretches every acoustic nucleus of the braid.
void scale_acoust_nuc(double factor);

// ---- Consonants

// Gives the word's phones outside nuclei their targets, and silences the pauses after it. The first step for a word.
void target_phones(Span word);

// Times a consonant without a look at its context.
void write_default_cons_duration(Span consonant);

}  // namespace narrex
