#include "rules/text/inline_command.h"

#include "rules/driver/state.h"
#include "rules/language/language.h"
#include "rules/text/command_arguments.h"
#include "rules/text/setting_commands.h"
#include "rules/text/text.h"

namespace narrex {
namespace {

// One character, whatever it is, and all that follow up to a blank or punctuation.
Spelling command_word(Mark from) { return {{from, text_after(from, ".[^P ]*").mark()}}; }

bool blank_follows(const Spelling& command) { return Letter::after(command.end()).is(" "); }

std::optional<int> last_digit(const Spelling& command) { return digit_value(Letter::before(command.end()).token()); }

// Makes the tokeniser take the character after `from` literally.
void mark_afterslash(Mark from) { set(Afterslash::yes, Letter::after(from).span()); }

// ---- Spelling and years

// Ends all three modes, whichever it names. False if the one that it names was not on.
bool end_spelling(Letter mode) {
  const bool was_on = mode.is("r") ? settings.radio_spell : mode.is("a") ? settings.spell_all : settings.spell_letters;
  settings.end_spelling();
  return was_on;
}

struct ColonCommand {
  Pattern form;
  void (*obey)();
};

// clang-format off
constexpr ColonCommand kColonCommands[] = {
    {"a",     [] { settings.spell_all = true; }},
    {"s|rn",  [] { settings.spell_letters = true; }},
    {"r",     [] { settings.radio_spell = true; }},
    {"y",     [] { settings.year_mode = true; }},
    {"ny",    [] { settings.year_mode = false; }},
    {"sm|em", [] {}},
};
// clang-format on

// Where the tokeniser goes on; unset if this is no command.
Mark colon_command(Mark backquote, const Spelling& command) {
  if (const Mark end = command.starts_with("n[rsa]").mark()) {
    if (end_spelling(Letter::before(end))) return end;
    mark_afterslash(backquote);
    return backquote;
  }
  for (const auto& [form, obey] : kColonCommands) {
    if (!command.is(form)) continue;
    obey();
    return command.end();
  }
  return {};
}

// ---- Pauses, and the tune of the next word and of the phrase

// `#3 is a pause of three units, which takes the place of the command.
bool pause_command(Mark backquote, const Spelling& command) {
  const std::optional<int> units = command.is("\\#D") ? last_digit(command) : std::nullopt;
  if (!units) return false;
  put(Stream::phone, '#', {backquote, command.end()});
  put(Stream::Ms, *units * settings.pause_unit_ms, {backquote, command.end()});
  return true;
}

// `0 to `9 make a content word with that stress, `00 a function word.
bool stress_command(const Spelling& command, WordToken& word) {
  const std::optional<int> level = command.is("D|00") && blank_follows(command) ? last_digit(command) : std::nullopt;
  if (!level) return false;
  word.stress_level = to_int16(*level);
  word.function = command.is("00") ? Function::funct : Function::not_funct;
  if (*level > 2) {
    word.focus = Focus::foc;
    word.d_step = Downstep::down;
  }
  if (*level > 3) word.acc_valu = Accent::lhs;
  return true;
}

struct AccentCommand {
  std::string_view letter;
  std::optional<Accent> accent;
  bool downstep;
};

constexpr AccentCommand kAccentCommands[] = {
    {"lL", Accent::l, false},    // low
    {"hH", Accent::h, false},    // high
    {"sS", Accent::lsh, true},   // scooped
    {"rR", Accent::lhs, true},   // rising
    {"fF", Accent::hls, true},   // falling
    {"dD", std::nullopt, true},  // downstepped
};

bool accent_command(const Spelling& command, WordToken& word) {
  if (!command.starts_with("[a\\A]")) return false;
  if (word.stress_level == -1) word.stress_level = 1;
  if (!command.is("..") || !blank_follows(command)) return false;
  for (const auto& [letter, accent, downstep] : kAccentCommands) {
    if (!Letter::before(command.end()).is(letter)) continue;
    if (accent) word.acc_valu = *accent;
    if (downstep) word.d_step = Downstep::down;
    return true;
  }
  return false;
}

// Before the phrase's punctuation: `% ends it with a small rise, `%% with a rise from a low accent, `%%% level.
bool tone_command(const Spelling& command, PhraseToken& phrase) {
  if (!command.is("%%?%?") || blank_follows(command)) return false;
  const bool level = static_cast<bool>(command.is("%%%"));
  phrase.phr_tone = level ? Tone::h : Tone::l;
  phrase.bound_tone = level ? Tone::l : Tone::h;
  const Word pending = Word::after(front_end.accent_start);
  if (pending && command.is("%%")) set(Accent::l, pending.span());
  return true;
}

// `/ before the punctuation makes the break a long one.
bool break_command(const Spelling& command, PhraseToken& phrase) {
  if (!command.is("\\/&P")) return false;
  phrase.bk_index = 3;
  return true;
}

Mark obey(Mark backquote) {
  if (const Mark colon = text_after(backquote, ".:").mark()) return colon_command(backquote, command_word(colon));

  const Spelling command = command_word(Letter::after(backquote).right());
  const bool obeyed = pause_command(backquote, command) || stress_command(command, front_end.word_var) ||
                      accent_command(command, front_end.word_var) || tone_command(command, front_end.phr_var) ||
                      break_command(command, front_end.phr_var) || obey_setting_command(command);
  return obeyed ? command.end() : Mark();
}

}  // namespace

Mark inline_command(Mark from) {
  const Mark end = obey(from);
  return end ? end : name_chars_to_word_end(from);
}

}  // namespace narrex
