// The duration rules of a nucleus, and the timing that they agree on before anything is written.
#pragma once

#include <optional>

#include "rules/language/language.h"

namespace narrex {

inline constexpr int kNoCeiling = 500;

struct NucleusTiming {
  // The nucleus grows by the factor, up to a ceiling in ms.
  void scale_nuc_dur(double factor, int ceiling = kNoCeiling) {
    nuc_dur = to_int16(nuc_dur * factor) > ceiling ? ceiling : nuc_dur * factor;
  }

  void set_glides(int y_ms, int w_ms) {
    y_dur = y_ms;
    w_dur = w_ms;
  }

  double nuc_dur = 0;  // ms of the whole acoustic nucleus; the vowel gets what the rest of it leaves

  // What the transitions into, inside and out of the nucleus are stretched by.
  std::optional<double> factor_pre;
  std::optional<double> factor_mid;
  std::optional<double> factor_post;

  // The steady states of its liquids and glides, in ms, where a rule has chosen them.
  std::optional<int> r_dur;
  std::optional<int> l_dur;
  std::optional<int> y_dur;
  std::optional<int> w_dur;
};

// The inherent duration, in ms.
int classify_nucleus(const Nucleus& n);

// Longer when it is stressed and a voiced obstruent or a nasal closes its syllable: bad against bat.
void sonorant_duration_rules(const Nucleus& n, NucleusTiming& plan);

// Longer when it is stressed and ends a content word.
void liquid_duration_rules(const Nucleus& n, NucleusTiming& plan);

// Shorter in a function word.
void nucleus_shape_factor(const Nucleus& n, NucleusTiming& plan);

// Much longer in the last syllable of an intonation phrase.
void vowel_duration_rules(const Nucleus& n, NucleusTiming& plan);

}  // namespace narrex
