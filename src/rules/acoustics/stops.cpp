/*
 * Fits an alveolar burst to the current voice, and writes bursts onto the tracks. A rule fills in
 * a `Burst` itself or gets one from `alveolar_burst`, then hands it to `set_burst_spectrum`, which
 * opens the release segment and puts the levels there.
 */
#include "rules/acoustics/stops.h"

#include "rules/driver/state.h"

namespace narrex {

Burst alveolar_burst(int ms, int af, int level) {
  const KlattToken& voice = settings.cur_voice;
  if (voice.child == 1) return {.ms = ms, .AF = af, .A3F = level};
  if (voice.sr == 8000 || voice.gender == 1) return {.ms = ms, .AF = af, .A4F = level};
  return {.ms = ms, .AF = af, .A5F = level};
}

Span set_burst_spectrum(Phone p, const Burst& burst) {
  const Span release = open_before(Stream::Ms, p.right());
  const auto excite = [&](Stream track, int level) {
    if (level != 0) put(track, level, release);
  };
  excite(Stream::A1F, burst.A1F);
  excite(Stream::A2F, burst.A2F);
  excite(Stream::A3F, burst.A3F);
  excite(Stream::A4F, burst.A4F);
  excite(Stream::A5F, burst.A5F);
  excite(Stream::AB, burst.AB);
  put(Stream::AF, 0, p.transition());
  // Unlike the levels above, AF is put even when it is 0, so that `kMuteBurst` does silence the
  // release.
  put(Stream::AF, burst.AF, release);
  put(Stream::TL, 0, release);
  put(Stream::Ms, burst.ms, release);
  return release;
}

void set_alveolar_f4_f5(Formants& f) {
  const bool narrow_band = settings.cur_voice.sr == 8000;
  f.F4 = narrow_band ? 3500 : 4000;
  f.F5 = narrow_band ? 3700 : 4300;
}

}  // namespace narrex
