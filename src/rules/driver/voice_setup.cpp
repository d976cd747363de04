/*
 * Turns a voice token into settings for the synthesiser. Gender, head size and sample rate choose
 * one of four constant vocal tracts, and the voice's own gain is then added to the tract's. The
 * result does not rest on the argument alone: gf also reads settings.cur_voice.
 */
#include "rules/driver/voice_setup.h"

#include "rules/driver/state.h"
#include "synth/param_vector.h"

namespace narrex {
namespace {

constexpr ParamOverride fixed(Param param, double value) { return {static_cast<int>(param) + 1, value}; }

struct VocalTract {
  int formant_count;  // those that lie below half the sample rate
  double gain_db;
  ParamOverride overrides[4];
};

constexpr VocalTract tract(int formant_count, double gain_db, double df1, double btz, double b3f, double b4f) {
  return {formant_count,
          gain_db,
          {fixed(Param::df1, df1), fixed(Param::btz, btz), fixed(Param::b3f, b3f), fixed(Param::b4f, b4f)}};
}

// clang-format off
//                                  formants gain  df1  btz   b3f   b4f
constexpr VocalTract kChild   = tract(3,     11,   100, 15,  1000, 1000);
constexpr VocalTract kWoman   = tract(4,     9,    100, 15,   350, 1000);
constexpr VocalTract kMan     = tract(5,     3.5,    0, 90,   350,  500);
// At 8000 Hz only what lies below 4000 Hz can be made, so the fifth formant goes; the rest is as
// in kMan.
constexpr VocalTract kManAt8k = tract(4,     3.5,    0, 90,   350,  500);
// clang-format on

bool is_childlike(const KlattToken& voice) { return voice.gender == 1 && voice.hed_size < 3; }

const VocalTract& tract_of(const KlattToken& voice) {
  if (voice.gender == 1) return is_childlike(voice) ? kChild : kWoman;
  return voice.sr == 8000 ? kManAt8k : kMan;
}

}  // namespace

SynthesisVoice setup_voice(const KlattToken& voice) {
  const VocalTract& shape = tract_of(voice);
  // Each per cent away from 100 is worth a quarter of a decibel: a man's 86 gives 3.5 - 3.5 = 0
  // dB. At 8000 Hz the 86 first becomes 54, which gives 3.5 - 11.5 = -8 dB.
  const int percent = voice.sr == 8000 ? to_int16(voice.gain_fac * 0.63) : voice.gain_fac;
  return {.sample_rate = voice.sr,
          .frame_ms = voice.frame_dur,
          .formant_count = shape.formant_count,
          .go = shape.gain_db + (percent - 100) * 0.25,
          .gh = 6,
          .gf = voice.gender == 0 || is_childlike(settings.cur_voice) ? 0.0 : -10.0,
          .gv = -5,
          .overrides = shape.overrides};
}

}  // namespace narrex
