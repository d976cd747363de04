// The fricatives. The flat noise of [f v T D] goes through the bypass; that of the sibilants through the parallel
// formants.

#include "rules/acoustics/stops.h"
#include "rules/driver/state.h"
#include "rules/prosody/prosody.h"

namespace narrex {
namespace {

// The voicing of [v] and [z] is pinned at an instant or two, and otherwise follows that of their neighbours. It dips
// once in a short one; in a long one it lasts only a little way in from a voiced side.
constexpr int kLongestShortMs = 80;
constexpr int kVoicedEdgeMs = 40;

// The dip is timed from `timing.cons_dur`, not from the span: at 60 ms and a stretch of 0.5 it
// falls 15 ms in. `put_inside` moves it to an edge segment where that would lie outside the phone.
void voice_middle(Phone p, int level, double stretch) {
  put_inside(Stream::AV, level, p, to_int16(0.5 * timing.cons_dur * stretch));
}

// Before a pause no voiced neighbour takes over, so AV is held at 0 from just after the point to
// the end of the phone.
void voice_start(Phone p, int level) {
  const Span point = put_inside(Stream::AV, level, p, kVoicedEdgeMs);
  if (p.next().is_pause()) put(Stream::AV, 0, if_room({point.right, p.right()}));
}

// Counted back from the right edge: in 100 ms the point lies 60 ms in, and in 40 ms or less it
// falls on the first segment.
void voice_end(Phone p, int level) { put_inside(Stream::AV, level, p, duration(p.span()) - kVoicedEdgeMs); }

// Has to come before the voicing, because `voice_end` and `voice_z` measure the phone with these
// two segments already at 0 ms.
void clear_edge_segments(Phone p) {
  put(Stream::Ms, 0, first_segment(p));
  put(Stream::Ms, 0, last_segment(p));
}

void voice_v(Phone p) {
  if (to_int16(timing.cons_dur) <= kLongestShortMs) {
    const double stretch = settings.cur_voice.stretch_fac;
    voice_middle(p, 30, stretch <= 1 ? stretch : 1);
    return;
  }
  if (p.prev().is_sonorant()) voice_start(p, 30);
  if (p.next().is_sonorant()) voice_end(p, 30);
}

void voice_z(Phone p) {
  // This goes by the span itself, where `voice_v` goes by `timing.cons_dur`. The two points of a
  // long [z] therefore keep their order: in 81 ms they lie at 40 and 41 ms.
  if (duration(p.span()) <= kLongestShortMs) {
    const double stretch = settings.cur_voice.stretch_fac;
    voice_middle(p, 37, stretch < 2 ? stretch : 1);
    return;
  }
  if (p.prev().is_sonorant() || p.prev().is_nasal()) voice_start(p, 37);
  if (p.next().is_sonorant()) voice_end(p, 37);
}

// The hiss of [s] and [z] lies on whichever formant of the voice can reach it.
Formants hiss_formants(Formant f2) {
  // The child test comes first, so a child's hiss lies on F3 whatever the gender or rate. At a
  // rate of 8000 nothing above 4000 Hz can sound, hence no target there goes past 3800.
  const KlattToken& voice = settings.cur_voice;
  const bool narrow_band = voice.sr == 8000;
  if (voice.child == 1) return {.F1 = 300, .F2 = f2, .F3 = narrow_band ? 3800 : 3400};
  if (voice.gender == 1) return {.F1 = 300, .F2 = f2, .F3 = 2600, .F4 = narrow_band ? 3800 : 4700};
  if (narrow_band) return {.F1 = 300, .F2 = f2, .F3 = 2600, .F4 = 3500};
  return {.F1 = 300, .F2 = f2, .F3 = 2600, .F4 = 4000, .F5 = 4300};
}

}  // namespace

Formants cons_target_f(Phone p) {
  put(Stream::AV, 0, p.span());
  put(Stream::AF, p.next_in(Stream::syllable).is("l") ? 55 : 60, p.span());
  put(Stream::AB, 65, p.span());
  put(Stream::A1F, 55, p.span());
  put(Stream::A2F, 55, p.span());

  Formants f{.F1 = 400, .F2 = 1000, .F3 = 2300};
  if (is_front_or_palatal(p.prev())) {  // leaf
    f.F2.start = 1400;
    f.F3.start = 2500;
  }
  if (is_front_or_palatal(p.next())) {  // feet
    f.F2.end = 1400;
    f.F3.end = 2500;
  }
  // Only the end of F3 moves, and it is set last so that it wins: F3 falls from 2300 to 1700.
  if (p.next_in(Stream::syllable).is("r")) f.F3.end = 1700;  // free
  return f;
}

Formants cons_target_v(Phone p) {
  clear_edge_segments(p);
  put(Stream::AF, 60, p.span());
  put(Stream::AB, 60, p.span());
  put(Stream::B2, 95, p.span());
  put(Stream::B3, 125, p.span());
  voice_v(p);

  Formants f{.F1 = 300, .F2 = 1000, .F3 = 2300};
  if (is_front_or_palatal(p.prev())) f.F2.start = 1500;  // give
  if (is_front_or_palatal(p.next())) f.F2.end = 1500;    // vet
  return f;
}

Formants cons_target_T(Phone p) {
  // Taken before the burst, which opens a new segment at the end of the phone and so changes what
  // `last_segment` finds.
  const Span steady{p.left(), last_segment(p).left};
  put(Stream::AV, 0, steady);
  put(Stream::AF, 60, steady);
  put(Stream::AB, 60, steady);
  set_burst_spectrum(p, {.ms = 20, .AF = 64, .AB = 60});

  Formants f{.F1 = 400, .F2 = 1600, .F3 = 2300};
  if (is_tense_front(p.prev())) {  // teeth
    f.F1.start = 200;
    f.F2.start = 2200;
  }
  return f;
}

Formants cons_target_D(Phone p) {
  put(Stream::AF, 52, p.span());
  put(Stream::AV, 30, p.span());
  put(Stream::AB, 70, p.span());

  Formants f{.F1 = 400, .F2 = 1400, .F3 = 2500};
  if (p.prev().is("iey")) f.F2.start = 1600;                     // bathe
  if (p.next().is_front() || p.next().is("y")) f.F2.end = 1650;  // this
  return f;
}

// No AV is put here: where that track is still bare, the defaults give 0 to a phone that is not
// sonorant. [S] relies on the same.
Formants cons_target_s(Phone p) {
  const KlattToken& voice = settings.cur_voice;
  put(Stream::AF, p.next_in(Stream::syllable).is_nasal() ? 60 : 70, p.span());
  if (voice.child == 1) put(Stream::A3F, 50, p.span());
  if (voice.sr == 8000 || voice.gender == 1) put(Stream::A4F, 50, p.span());
  put(Stream::A5F, 50, p.span());

  Formants f = hiss_formants({1260, 1360});
  if (is_front_or_palatal(p.prev())) f.F2.start = 1460;                     // miss
  // Overrides the line above, but only within the word: F2 then starts at 1800, while a tense
  // front vowel that ends the word before leaves it at 1460.
  if (is_tense_front(p.prev_in(Stream::word))) f.F2.start = 1800;           // peace
  if (is_front_or_palatal(p.next()) && !p.next().is("A")) f.F2.end = 1560;  // sit
  return f;
}

Formants cons_target_z(Phone p) {
  clear_edge_segments(p);
  put(Stream::AF, 65, p.span());
  if (settings.cur_voice.child == 1) put(Stream::A3F, 50, p.span());
  put(Stream::A4F, 50, p.span());
  put(Stream::A5F, 50, p.span());
  // A pause is neither fricative nor stop, so a [z] before one still goes to `voice_z`.
  if (p.next().is_voiceless() && p.next().is_any(Manner::fric, Manner::stop)) {
    put(Stream::AV, 0, p.span());  // has to
  } else {
    voice_z(p);
  }
  return hiss_formants(p.prev_in(Stream::syllable).is("l") ? 1000 : 1600);  // bells
}

Formants cons_target_S(Phone p) {
  put(Stream::AF, 55, p.span());
  if (settings.cur_voice.child == 1) put(Stream::A2F, 59, p.span());
  put(Stream::A3F, 62, p.span());
  put(Stream::A4F, 62, p.span());

  Formants f{.F1 = 300, .F2 = 1560, .F3 = 2400, .F4 = 3600, .F5 = 4000};
  if (p.prev().is_any(Place::alv, Place::pal, Backness::front)) f.F2 = 1800;  // fish
  if (p.prev_in(Stream::syllable).is("t")) {                                  // chin, church
    f.F3 = {2600, p.next().is("R") ? 2200 : 2600};
    f.F4 = 3800;
  }
  return f;
}

Formants cons_target_Z(Phone p) {
  put(Stream::AF, 65, p.span());
  // One voiced transition is enough, on this phone or on the one before; without either, AV is 0
  // throughout.
  put(Stream::AV, p.prev().is(Transition::tvoic) || p.is(Transition::tvoic) ? 40 : 0, p.span());
  put(Stream::A3F, 65, p.span());
  put(Stream::A4F, 50, p.span());
  return {.F1 = 300, .F2 = 1700, .F3 = 2300, .F4 = 3300};
}

}  // namespace narrex
