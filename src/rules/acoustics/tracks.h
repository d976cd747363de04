// The stages that finish the parameter tracks of a word once its phones have their targets, and fit them to the voice.
#pragma once

#include <concepts>

#include "rules/language/language.h"

namespace narrex {

// In the order in which they run.
void set_source_tracks(Span word, const KlattToken& voice);
void set_default_tracks(Span word, const KlattToken& voice);
void scale_head_size(Span word, KlattToken& voice);  // and keeps the voice's head size within 0 to 10
void raise_formants(Span word);
void limit_formants_8k(Span word, const KlattToken& voice);

inline bool is_female(const KlattToken& voice) { return voice.gender == 1; }

// The phones that a breathy voice is heard in.
inline bool is_resonant(Phone p) { return p.is_sonorant() || p.is_nasal(); }

// The end of the stretch that follows the word, in a stream with a token for each word; its own end when none does.
inline Mark after_word(Span word, Stream stream = Stream::word) {
  const Mark next = word.right.adjacent(stream, Direction::right);
  return next ? next : word.right;
}

// Whether the track has no token over the span, nor one that reaches into it. The test fails at a fence.
inline bool is_bare(Stream track, Span span, StreamSet context) {
  return static_cast<bool>(
      scan_right(track, at_or_before(track, span.left), context).to(at_or_after(track, span.right)));
}

// Gives each token of the track that overlaps the span a new value, made from its old one and its place. A GAP stays.
template <std::invocable<int, Span> Change>
void change_values(Stream track, Span span, const Change& change) {
  for (const Span place : tokens_in(track, span)) {
    Token token = place.left.token(track);
    if (token.is_gap()) continue;
    token.set_field(kNameField, to_int16(change(place.left.value(track), place)));
    put(token, place);
  }
}

template <std::invocable<int> Change>
void change_values(Stream track, Span span, const Change& change) {
  change_values(track, span, [&change](int value, Span) { return change(value); });
}

}  // namespace narrex
