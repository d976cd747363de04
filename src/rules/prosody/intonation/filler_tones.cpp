// Targets for words without an accent, which keep the pitch from drifting in one long line from accent to accent.

#include <algorithm>

#include "rules/prosody/intonation/tune.h"

namespace narrex {
namespace {

// The levels between which unaccented words are spoken.
constexpr double kLow = 0.3;
constexpr double kHigh = 0.7;

double level_of(const F0Target& target) {
  if (!target || target->f0_amana == 0) return kLow;
  return static_cast<double>(target->name - target->f0_bline) / target->f0_amana;
}

F0Target target_before(Mark position) { return F0Target::before(at_or_before(Stream::F0, position)); }

Word next_accented_word(Word word) {
  do word = word.next_in(Stream::inton_phr);
  while (word && word->stress_level == 0);
  return word;
}

// The level at which the accent of the word begins.
double interpolation_level(const Word& word) { return word.is(Accent::hls) ? 1.0 : word.is(Accent::lhs) ? 0 : 0.5; }

// Chunk by chunk, the words ahead have only been estimated.
double duration_ahead(Span words) {
  if (settings.whole_sentence) return has_time(words.right) ? duration(words) : 0;
  double ms = 0;
  for (const Word& word : words_in(words)) ms += word->wrddur;
  return ms;
}

// How much of the time from the last target's word to the next accented word has gone by at the start of `word`.
double share_gone_by(const F0Target& previous, const Word& word, const Word& next) {
  const Mark start = previous ? at_or_before(Stream::word, previous.left()) : left_end();
  const double behind = has_time(start) && has_time(word.left()) ? duration({start, word.left()}) : 0;
  const double whole = behind + duration_ahead({word.left(), next.left()});
  return whole > 0 ? behind / whole : 0;
}

// The function words of the chunk, less up to two at their start and one at their end that have targets already.
Span words_without_targets(Span chunk) {
  const Word last = Word::before(chunk.right);
  Span bare{chunk.left, last.left()};
  for (int skipped = 0; skipped < 2; ++skipped) {
    const Word first = Word::after(bare.left);
    if (!holds_token(Stream::word, bare) || !holds_token(Stream::F0, {bare.left, first.right()})) break;
    bare.left = first.right();
  }
  const Mark before_last = last.prev().left();
  if (holds_token(Stream::word, bare) && holds_token(Stream::F0, {before_last, bare.right})) bare.right = before_last;
  return bare;
}

Mark one_mark_beyond(Mark edge, Direction side) {
  const Mark beyond = edge.adjacent(Stream::phone, side);
  return beyond ? beyond : edge;
}

}  // namespace

void place_interpolated_tones(const Word& word, Mark accent_nucleus) {
  if (holds_token(Stream::F0, word.span())) return;
  const F0Target previous = target_before(accent_nucleus);
  double level = std::clamp(level_of(previous), kLow, kHigh);
  if (const Word next = next_accented_word(word); next && interpolation_level(next) < level) {
    level += (interpolation_level(next) - level) * share_gone_by(previous, word, next);
  }
  place_f0_target(accent_nucleus, {0.75, level});
}

void interpolate_f0_targets(Span chunk) {
  const Span bare = words_without_targets(chunk);
  const int words = count_tokens(Stream::word, bare);
  if (words == 0) return;

  const Mark after_first_phone = one_mark_beyond(Phone::after(bare.left).right(), Direction::right);
  const Mark before_last_phone = one_mark_beyond(Phone::before(bare.right).left(), Direction::left);
  double level = level_of(target_before(after_first_phone));
  const F0Target next = F0Target::after(at_or_after(Stream::F0, before_last_phone));

  if (bare.left.in(Stream::inton_phr)) {  // a phrase starts afresh, wherever the one before it ended
    if (level > kHigh) place_declined_f0(bare.left, {0.1, kHigh});
    level = std::clamp(level, kLow, kHigh);
  }
  if (!next || level_of(next) > level) {
    place_declined_f0(before_last_phone, {0.1, level});  // hold the level until the rise
  } else if (words >= 4) {
    place_declined_f0(Word::before(bare.right).left(), {0.08, kLow});  // a dip in a long fall
  }
}

}  // namespace narrex
