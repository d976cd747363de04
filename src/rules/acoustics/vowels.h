// The rules for the phones of a nucleus: its vowel, and the liquids and glides that follow it.
#pragma once

#include "rules/acoustics/targets.h"

namespace narrex {

// Gives every nucleus of the word its formants and its voicing. The consonants have theirs already.
void target_nuclei(Span word);

// The targets of a vowel; none for any other phone.
Formants vowel_targets(Phone vowel);

// The phones that a nucleus holds besides. They may put bandwidths and durations too.
Formants vowel_target_y(Phone p, Word word);
Formants vowel_target_w(Phone p);
Formants vowel_target_l(Phone p);
Formants vowel_target_r(const Nucleus& n, Phone p);
Formants vowel_target_n(const Nucleus& n, Phone p);

// Lifts the nasal zero off the nasal pole, which it otherwise cancels.
void nasalise(Span span);

// `AV` over the nucleus, and the level of the breath that leads into it.
void vowel_voicing_rules(const Nucleus& n);

}  // namespace narrex
