// The voice source. A breathy voice keeps the glottis open for longer, has weaker high harmonics, and lets air through
// wherever it sounds. At a breathiness of 100 it whispers.

#include "rules/acoustics/tracks.h"

namespace narrex {
namespace {

constexpr int kModalOpenQuotient = 50;
constexpr int kWhisper = 100;

struct Breathiness {
  explicit Breathiness(int percent)
      : open_quotient(kModalOpenQuotient + to_int16(percent * 50) / 100),
        tilt(to_int16(percent * 35) / 100),
        aspiration(to_int16(percent * 60) / 100) {}

  int open_quotient;  // per cent of the period
  int tilt;           // dB
  int aspiration;     // dB
};

// A run of resonants takes in the voiced transitions at its ends.
Mark region_start(Phone first) {
  const std::optional<Span> transition = first.transition_before();
  const bool voiced = transition && first.prev().is(Transition::tvoic) && !is_resonant(first.prev());
  return voiced ? transition->left : first.left();
}

Mark region_end(Phone last) {
  const std::optional<Span> transition = last.transition();
  return transition && last.is(Transition::tvoic) ? transition->right : last.right();
}

void breathe_through(Span region, const Breathiness& breath) {
  put(Stream::TL, breath.tilt, region);
  for (const Span voicing : tokens_in(Stream::AV, region)) {
    if (voicing.left.value(Stream::AV) != 0 && is_bare(Stream::AH, voicing, Stream::word)) {
      put(Stream::AH, breath.aspiration, voicing);
    }
  }
}

void breathe_through_resonants(Span word, const Breathiness& breath) {
  Mark start;
  for (const Phone p : phones_in(word)) {
    if (!is_resonant(p)) continue;
    if (!start) start = region_start(p);
    if (is_resonant(p.next_in(Stream::word))) continue;
    breathe_through({start, region_end(p)}, breath);
    start = {};
  }
}

void silence_voicing(Span span) {
  const Mark from = at_or_after(Stream::AV, span.left).run_end(Stream::AV);
  const Mark to = at_or_before(Stream::AV, span.right).run_start(Stream::AV);
  put(Stream::AV, 0, if_room({from, to}));
}

}  // namespace

void set_source_tracks(Span word, const KlattToken& voice) {
  const Mark end = after_word(word, Stream::klatt);
  fence(Stream::word, end);
  put(Stream::OQ, kModalOpenQuotient, {word.left, end});
  if (voice.breathi <= 0) return;

  const Breathiness breath(voice.breathi);
  const Mark onset = at_or_before(Stream::phone, word.left).run_start(Stream::phone);
  change_values(Stream::OQ, {onset, word.right}, [&breath](int) { return breath.open_quotient; });
  breathe_through_resonants(word, breath);
  if (voice.breathi == kWhisper) silence_voicing({onset, end});
  if (scan_right(Stream::AH, word.left, Stream::word).to(word.right)) put(Stream::AH, breath.aspiration, word);
}

}  // namespace narrex
