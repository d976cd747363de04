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

// ---- Tracks

// Completes the parameter tracks of a word that has its durations and its pitch, and makes its voice the current one.
void word_acoustics(Span word);

// Gives every track, and `Ms`, a value at ^left, where the synthesis of an utterance begins.
void reset_tracks();

// ---- Changes to finished tracks that no stage makes

// Coarticulation across the whole braid: nasalised vowels, doubled stops, rounded labials, pairs of fricatives.
void refine_acoustic_tracks();

// Makes one token of each row of equal ones.
void merge_track_runs();

// A female voice's F1 to F3, by a factor for each vowel instead of by their frequencies.
void raise_formants_by_phone(Span word);

// Takes 3 dB off the voicing and the noise of a phone, or 4 dB off the loudest voicing of a word.
void lower_amplitudes(Span phone);
void lower_voicing_amplitude(Span word);

// The tracheal pole and zero: over the whole braid at the word's mean pitch, or following each of its pitch targets.
void tracheal_from_mean_f0(Span word);
void tracheal_from_f0(Span word);

}  // namespace narrex
