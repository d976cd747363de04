// The tune of the intonation phrase in hand, and the rules that make it. Private to this folder.
//
// A tune is a series of targets on `F0`, between which the pitch moves in straight lines. Words before the phrase's
// nuclear word get a word accent; the nuclear word gets the nuclear accent; then come the phrase tone, the damped
// accents of any later words, and the boundary tones. The phrase is worked on chunk by chunk, and words may be spoken
// and deleted in between, so what later chunks need of a word is kept here as a copy.
#pragma once

#include "rules/driver/state.h"
#include "rules/prosody/intonation/pitch_frame.h"

namespace narrex {

// Where a target goes in the sound that it is placed on, and how high.
struct ToneTarget {
  double time;   // a fraction of the sound's duration
  double level;  // 0 is the base of the pitch frame, 1 the top of its range
};

// A trailing tone that has yet to be placed.
struct TrailingTone {
  Mark position;
  Mark accent_nucleus;
  WordToken word;
};

struct Tune {
  Phrase phrase;
  PitchFrame frame;
  double decl_time = 0;  // gathered since declination was last applied
  Mark start_f0_pos;     // where a start target waits for its word to be timed
  TrailingTone trailing;

  Word nuclear_word;
  Mark stress_nucleus;  // of the nuclear accent
  Mark stress_syllable_end;
  bool phrase_tone_pending = false;
  bool post_nuclear = false;
  double phrase_tone_level = 0;

  bool is_question() const { return phrase.is(PhraseType::question); }
  bool precedes_nucleus(const WordToken& word) const { return word.name < nuclear_word->name; }
};
inline Tune tune;

inline bool ends_phrase(const Word& word) { return word.ends(Stream::inton_phr); }

// f0_targets.cpp. A target lies on the sound that begins at `position`: a consonant, or a vowel's acoustic nucleus.
void place_f0_target(Mark position, ToneTarget tone);
void place_declined_f0(Mark position, ToneTarget tone);  // in the frame of the target before, declined up to there

// word_accent.cpp
Syllable stressed_syllable(const Word& word);
Syllable last_primary_syllable(const Word& word);
Mark leading_tone_position(const Phone& before_nucleus);
void place_word_accent(const Word& word);
void accent_final_syllable(const Word& word);
void place_trailing_tone();

// nuclear_accent.cpp
void accent_and_phrase_tones(const Word& word);

// phrase_tones.cpp
void place_phrase_tone();
void place_boundary_tones();
void phrase_end_tones(const Word& word);  // a missing word: the phrase ends in function words

// filler_tones.cpp
void place_interpolated_tones(const Word& word, Mark accent_nucleus);
void interpolate_f0_targets(Span chunk);

}  // namespace narrex
