// Timing and intonation: how long each sound of a chunk lasts, and the tune that it is spoken on.
//
// Timing lays the `Ms` stream out like this. Every phone has three tokens, 0 / its steady state / 0. Between two phones
// lies a stretch without a phone and with one token: the transition from the one to the other, or the breath of an [h].
#pragma once

#include <cstdint>

#include "rules/driver/state.h"
#include "rules/language/language.h"

namespace narrex {

// Timing, in the order of the stages. make_acoust_nuc (acoustics.h) comes between the last two.

// Settles what follows each phone of the chunk: a transition, or an h segment in place of an [h].
void apply_phone_rules(Span chunk);

void time_consonants(Span chunk);
void time_nuclei(Span chunk);

// Predicts the ms that a stretch will take before it has been timed, and leaves each word's share in its `wrddur`.
double estimate_durations(Span span);

// A change that can be applied to the duration of every consonant and nucleus.
struct DurationAdjustment {
  enum class Mode : std::uint8_t { replace, subtract, add };

  int amount = 0;  // 0 changes nothing
  Mode mode = Mode::replace;
  bool percent = false;  // the amount is a percentage of the duration, not ms
};

struct TimingState {
  double cons_dur = 0;  // ms of the consonant timed last, in a nucleus or not; the voicing of [v] and [z] goes by it
  bool anuc_continues = false;  // carried for make_acoust_nuc
  DurationAdjustment adjustment;
};
inline TimingState timing;

// The duration after that adjustment. One of less than 3 ms draws a warning.
double adjust_duration(double ms);

// Gives a consonant its three `Ms` tokens, and makes `ms` the last `cons_dur`.
void write_cons_duration(Phone consonant, double ms);

// A phone that opens an intonation phrase gets 50 ms; any other that is shorter than that gains 20 ms.
void lengthen_short_phone(Phone phone);

// Intonation puts the targets of the tune on `F0`, once the phones have been timed: for one chunk, or for all the
// phrases of the sentence.
void intonate_word(const Chunk& chunk);
void intonate_phrases();

// Forgets the phrase in hand.
void reset_intonation();

}  // namespace narrex
