#include "rules/driver/spoken_material.h"

#include "rules/driver/state.h"
#include "rules/language/language.h"

namespace narrex {
namespace {

// The rules of the next word still look back at the last one's phones.
constexpr StreamSet kKeptOfLastWord{Stream::phone, Stream::syllable, Stream::word};
constexpr StreamSet kDoneWith{Stream::inp, Stream::klatt, Stream::morph, Stream::nucleus};
constexpr StreamSet kTracks = kParameterTracks | Stream::acoust_nuc;

void erase_up_to(Stream stream, Mark end) { erase(stream, if_room({progress.sent_start, end})); }

// A track keeps the last token before the point that synthesis goes on from: a ramp may start at it.
Mark keep_point(Stream track, Mark synth_to) {
  const Mark start = at_or_before(track, synth_to);
  const Span last = token_before(track, start);
  return last ? last.left : start;
}

Mark first_word_start() { return token_after(Stream::sentence, progress.sent_start).left; }

// That mark outlives its word, and then only `Ms` orders it against what follows. An [h] can have taken it off `Ms`.
void anchor_first_word_start() {
  const Mark start = first_word_start();
  if (!start.in(Stream::Ms)) project_before(Stream::Ms, at_or_after(Stream::Ms, start), start);
}

// Time is kept from the earliest keep point on, which is the first mark of the emptied `morph` stream. So is the time
// up to the first word, and one token more.
void shorten_time_stream() {
  const Mark cut_mark = left_end().adjacent(Stream::morph, Direction::right);
  const Mark kept = token_after(Stream::Ms, first_word_start()).right;
  if (!kept || !cut_mark.in(Stream::Ms) || !lies_before(kept, cut_mark)) return;
  erase(Stream::Ms, if_room({project(Stream::morph, kept), cut_mark}));
}

}  // namespace

void delete_synthesized(Span word, Mark synth_to) {
  anchor_first_word_start();
  for (const Stream stream : kKeptOfLastWord) erase_up_to(stream, word.left);
  for (const Stream stream : kDoneWith) erase_up_to(stream, word.right);

  bool needs_all_time = false;
  Mark keep;
  for (const Stream track : kTracks) {
    if (track != Stream::DI) keep = keep_point(track, synth_to);  // DI goes with FL, the track before it
    erase_up_to(track, keep);
    needs_all_time = needs_all_time || keep == progress.sent_start;
    if (!needs_all_time) project(Stream::morph, keep);
  }
  if (!needs_all_time) shorten_time_stream();
}

}  // namespace narrex
