#include "rules/text/setting_commands.h"

#include <algorithm>
#include <cmath>

#include "rules/driver/state.h"
#include "rules/driver/voices.h"
#include "rules/text/command_arguments.h"

namespace narrex {
namespace {

KlattToken& voice() { return settings.cur_voice; }

// A number beyond 32767 has wrapped, and may be negative.
int as_duration(int ms) { return std::max(ms, 0); }

// From speech that starts at once (1) to speech that starts when the whole sentence is ready (100).
void set_quality(int n) {
  if (n == 0) {
    settings.zero_durations = true;
  } else {
    settings.word_by_word = n != 100;
    settings.whole_sentence = n == 99 || n == 100;
  }
  settings.out_delay = (n * 8 + 2 * 98) / 98;
}

void select_output(int n) {
  settings.output_select = settings.output_file_no = n;
  settings.whole_sentence = true;
  settings.word_by_word = false;
}

// The sample rate belongs to the output, so it survives a change of voice.
void select_voice(int number) {
  const std::int16_t sample_rate = voice().sr;
  const VoicePreset preset = voice_preset(number);
  voice() = preset.voice;
  voice().sr = sample_rate;
  settings.di_value = preset.di;
}

// A female voice with a small head is a child's.
void set_speaker(int gender, double head_size) {
  voice().gender = to_int16(gender);
  voice().hed_size = head_size;
  voice().child = gender == 1 && head_size < 3;
}

// 50 is the normal speed. Every further 35 or so halve the durations.
void set_speed(int n) {
  const int halfway_to_normal = (n + 50) / 2;
  voice().stretch_fac = std::exp(-0.04 * halfway_to_normal) / std::exp(-2.0);
}

struct SettingCommand {
  Pattern form;  // the whole command; its number begins at the @
  void (*obey)(int n);
};

// clang-format off
constexpr SettingCommand kSettingCommands[] = {
    {"ep@D+",        [](int n) { settings.pause_unit_ms = as_duration(n); }},
    {"eq@D+",        set_quality},
    {"ef@D+",        select_output},
    {"espr@[01]",    [](int n) { settings.spr_out = n == 1; }},
    {"esp@[01]",     [](int n) { settings.phonetic_only = n == 0; }},
    {"esr@[01]",     [](int n) { voice().sr = n == 0 ? 8000 : 11025; }},

    {"v@[12345678]", select_voice},
    {"vg@[01]",      [](int n) { set_speaker(n, voice().hed_size); }},
    {"vh@D+",        [](int n) { set_speaker(voice().gender, n * 0.1); }},
    {"vb@D+",        [](int n) { voice().f0_base = to_int16((n * 194 + 60) / 6); }},  // 30 is 98 Hz
    {"vf@D+",        [](int n) { voice().f0_wind = to_int16((n * 40 + 200) / 3); }},  // 25 is 40 Hz
    {"vr@D+",        [](int n) { settings.di_value = to_int16(n * 0.4); }},
    {"vy@D+",        [](int n) { voice().breathi = to_int16(n); }},
    {"vv@D+",        [](int n) { voice().gain_fac = to_int16(n); }},
    {"vs@D+",        set_speed},

    {"dbgnsp0.*?",   [](int) { settings.no_synth = false; }},
    {"dbgnsp1.*?",   [](int) { settings.no_synth = true; }},
    {"dbgww@[01]",   [](int n) { settings.word_by_word = n == 1; }},
    {"dbgnc@[01]",   [](int n) { settings.whole_sentence = n == 1; }},
    {"dbgdel@D+",    [](int n) { settings.out_delay = n; }},
    {"dbgdur@D+",    [](int n) { settings.dur_override = as_duration(n); }},
    {"dbgdurch@D+",  [](int n) { settings.chunk_dur_override = as_duration(n); }},
    {"dbginp@[01]",  [](int n) { settings.echo_input = n == 1; }},
    {"dbgns@[01]",   [](int n) { settings.keep_synthesized = n == 1; }},
    {"dbg.*?",       [](int) {}},
};
// clang-format on

}  // namespace

bool obey_setting_command(const Spelling& command) {
  for (const auto& [form, obey] : kSettingCommands) {
    const Match match = command.is(form);
    if (!match) continue;
    obey(match[0] ? parse_command_number({match[0], command.end()}) : 0);
    settings.saved_voice = settings.cur_voice;  // so that it outlasts the sentence
    return true;
  }
  return false;
}

}  // namespace narrex
