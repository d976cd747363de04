// What lies between two phones. Mostly that is a transition. An [h] has no formants of its own, so it leaves the
// `phone` stream and becomes a breath in the place of one: an h segment.

#include "rules/driver/state.h"
#include "rules/prosody/prosody.h"
#include "rules/prosody/transitions.h"

namespace narrex {
namespace {

int h_segment_ms(Span segment) {
  const Word word = Word::at(segment.right);
  if (Phone::after(segment.right).is(Stress::stress1) && word->stress_level > 0) return 90;  // head
  return word.is_content_word() ? 75 : 50;                                                   // hotel; his
}

void insert_h_segment(Span segment) {
  put(Stream::Ms, h_segment_ms(segment), segment);
  put(Stream::AV, 0, segment);
  put(Stream::AF, 0, segment);
  put(Stream::TL, 0, segment);
  put(Stream::AH, 52, segment);
  project(StreamSet::range(Stream::B1, Stream::B5), segment.right);
}

// The phone after the [h] takes all from the end of the gap before the [h] on.
void merge_into_heir(Mark gap_end, Phone h) {
  const Phone heir = h.next();
  if (heir.is_vowel()) {
    const Span nucleus = token_after(Stream::nucleus, at_or_after(Stream::nucleus, gap_end));
    if (nucleus) put(Stream::nucleus, kNuc, {gap_end, nucleus.right});
  }
  PhoneToken merged = heir.token();
  merged.diaph_ghost = Ghost::h;
  put(merged, {gap_end, heir.right()});
}

// The breath takes the gap before the [h].
void replace_h_after_gap(Span gap, Phone h) {
  merge_into_heir(gap.right, h);
  insert_h_segment(gap);
}

// Inside a word the breath takes the place of the [h] itself.
void replace_inner_h(Phone h) {
  insert_h_segment(h.span());
  erase(Stream::phone, h.span());
  if (const Phone heir = h.next()) set(Ghost::h, heir.span());
}

bool is_h_with_heir(Phone phone) { return phone.is("h") && phone.next(); }

// Before a sentence the breath has the silence to itself. It ends where the word begins, so that the word keeps a
// time of its own when silent letters lie between it and the [h]: hhi.
void replace_sentence_initial_h() {
  const Mark start = progress.sent_start;
  for (Phone h = Phone::after(start); is_h_with_heir(h) && h.left() != start; h = Phone::after(start)) {
    const Mark word_start = at_or_before(Stream::word, h.left());
    merge_into_heir(h.left(), h);
    insert_h_segment({start, lies_before(start, word_start) ? word_start : h.left()});
  }
}

// A nucleus begins with its vowel, after the transition that leads into it.
void start_nucleus_after(Span transition) {
  if (!transition.left.token_follows(Stream::nucleus)) return;
  const bool hiatus = transition.left.token_precedes(Stream::nucleus);
  project_after(Stream::nucleus, transition.left, transition.right);
  if (!hiatus) erase_boundary(Stream::nucleus, transition.left);
}

void open_transition(Phone phone) {
  const Span transition = open_after(Stream::phone, phone.right());
  const int ms = set_phone_transition(phone);
  if (transition.left.in(Stream::syllable)) {
    project_after(Stream::syllable, transition.left, transition.right);
    // A pause has its duration already, which must come after the transition's.
    if (phone.next().is_pause()) project_after(Stream::Ms, transition.left, transition.right);
  }
  start_nucleus_after(transition);
  put(Stream::Ms, ms, transition);
  put(Stream::TL, 0, transition);
}

void settle_boundary_after(Phone phone) {
  const Phone next = phone.next();
  const std::optional<Span> gap = phone.transition();
  if (!next) return;
  if (gap && is_h_with_heir(next)) {
    replace_h_after_gap(*gap, next);
  } else if (gap) {
    put(Stream::Ms, set_phone_transition(phone), gap);
  } else if (next.is("h")) {
    replace_inner_h(next);
  } else {
    open_transition(phone);
  }
}

}  // namespace

void apply_phone_rules(Span chunk) {
  project(kAllStreams, progress.output_pos);
  replace_sentence_initial_h();
  for (const Phone phone : phones_in(chunk)) {
    // An [h] that inherited the breath of an [h] before it becomes a breath as well, in its own place: yhe hi.
    if (phone.is("h") && phone.is(Ghost::h) && phone.next()) {
      replace_inner_h(phone);
    } else {
      settle_boundary_after(phone);
    }
  }
}

}  // namespace narrex
