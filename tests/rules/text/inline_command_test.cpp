/*
 * Checks how backquote commands inside the text are carried out. The cases on unrecognised
 * commands and on spelling compare spoken words; the others look mostly at what a command changes:
 * the pending word and phrase in front_end, the global settings, or the phone and Ms streams of
 * the braid. The helper obey hands one command to inline_command and returns the text behind it.
 * Settings outlive each call to obey, so within a case the order of commands matters, while the
 * fixture restarts the engine between cases.
 */
#include "rules/text/inline_command.h"

#include <gtest/gtest.h>

#include <cmath>

#include "rules/driver/state.h"
#include "rules/language/language.h"
#include "rules/text/command_arguments.h"
#include "rules/text/text.h"
#include "support/braid_text.h"
#include "support/engine.h"

namespace narrex::test {
namespace {

// Most commands leave no trace but a setting, so these tests call the interpreter itself.
class InlineCommand : public testing::Test {
 protected:
  // GoogleTest builds a new fixture for each case, so no setting leaks from one to the next. The
  // pending word starts at stress level 1, the value that rows without a stress command expect to
  // find again.
  InlineCommand() {
    restart_engine();
    front_end.word_var = word_token(1);
  }

  // Obeys the command that the text begins with, and returns the text that is left for the tokeniser.
  static std::string obey(std::string_view text) {
    const std::vector<Mark> marks = braid_of(text);
    // The interpreter returns the mark at which reading goes on. For "`#3 x" that is the mark
    // after the 3, so " x" is left.
    return vspan_text(Stream::inp, {inline_command(marks.front()), marks.back()});
  }

  static Span digits(std::string_view text) {
    const std::vector<Mark> marks = braid_of(text);
    return {marks.front(), marks.back()};
  }
};

// A refused command loses nothing: its backquote and characters are all read out. `v9 is refused
// though `v8 is obeyed below, and `ep needs a number that no letter follows. The literal with four
// backslashes puts two into the text, which take the command's meaning away. The last row is the
// contrast: commands that are recognised vanish.
TEST_F(InlineCommand, WhatIsNoCommandIsSpoken) {
  expect_words({
      {"`v9 zib", "back quote vee nine zib"},
      {"`ep zib", "back quote ee pee zib"},
      {"`ep8x zib", "back quote ee pee eight eks zib"},
      {"`#12 zib", "back quote number one two zib"},
      {"zib `3, zob", "zib back quote three zob"},
      {"zib `% zob", "zib back quote percent zob"},
      {"`:q zib", "back quote colon cue zib"},
      {"`:nr zib", "back quote colon en ar zib"},
      {"\\\\`v2 zib", "back quote vee two zib"},
      {"`dbgxyz `:sm `v2 `#1 `al zib", "zib"},
  });
}

TEST_F(InlineCommand, Spelling) {
  expect_words({
      {"`:s za,1 `:ns zib", "zee ay comma one zib"},
      {"`:a z-1 `:na zib", "zee one zib"},
      {"`:r aQx `:nr zib", "alpha kaybeck xray zib"},
  });
  // Spelling is switched on first, so that the check of radio_spell shows a real change. The
  // command ends at its own last letter, with no blank needed, and "est" stays in the text.
  obey("`:r");
  EXPECT_EQ(obey("`:nrest"), "est");
  EXPECT_FALSE(settings.radio_spell);
}

TEST_F(InlineCommand, PauseLiesOverTheCommand) {
  EXPECT_EQ(obey("`#3 x"), " x");
  EXPECT_EQ(show(Stream::phone), "|#|");
  EXPECT_EQ(show(Stream::Ms), "|150|");

  // The first call sets the pause unit and the second uses it: 9 x 80 = 720, where the default
  // unit gave 3 x 50 = 150. 9 x 4096 = 36864 is held at 32767, and 40000, which wraps to -25536
  // when parsed, ends as a pause of 0.
  for (const auto& [unit, pause] : {std::pair{"`ep80", "|720|"}, {"`ep4096", "|32767|"}, {"`ep40000", "|0|"}}) {
    obey(unit);
    obey("`#9");
    EXPECT_EQ(show(Stream::Ms), pause) << unit;
  }
}

TEST_F(InlineCommand, StressAndAccentOfTheNextWord) {
  struct Row {
    std::string_view command;
    int stress_level;
    Function function;
    Focus focus;
    Accent accent;
    Downstep downstep;
  };
  constexpr Row kRows[] = {
      {"`0 ", 0, Function::not_funct, Focus::undefined, Accent::undefined, Downstep::not_down},
      {"`00 ", 0, Function::funct, Focus::undefined, Accent::undefined, Downstep::not_down},
      {"`3 ", 3, Function::not_funct, Focus::foc, Accent::undefined, Downstep::down},
      {"`4 ", 4, Function::not_funct, Focus::foc, Accent::lhs, Downstep::down},
      {"`4", -1, Function::not_funct, Focus::undefined, Accent::undefined, Downstep::not_down},
      {"`AH ", 1, Function::not_funct, Focus::undefined, Accent::h, Downstep::not_down},
      {"`af ", 1, Function::not_funct, Focus::undefined, Accent::hls, Downstep::down},
      {"`ad ", 1, Function::not_funct, Focus::undefined, Accent::undefined, Downstep::down},
      {"`ax ", 1, Function::not_funct, Focus::undefined, Accent::undefined, Downstep::not_down},
  };
  for (const Row& row : kRows) {
    WordToken& word = front_end.word_var = word_token(1);
    // Starting from not_down means that a row expecting down can get it only from its command.
    word.d_step = Downstep::not_down;
    obey(row.command);
    EXPECT_EQ(std::tuple(word.stress_level, word.function, word.focus, word.acc_valu, word.d_step),
              std::tuple(row.stress_level, row.function, row.focus, row.accent, row.downstep))
        << row.command;
  }
}

TEST_F(InlineCommand, TonesAndBreakOfThePhrase) {
  const auto tones = [] { return std::pair(front_end.phr_var.phr_tone, front_end.phr_var.bound_tone); };
  EXPECT_EQ(obey("`%, x"), ", x");
  EXPECT_EQ(tones(), std::pair(Tone::l, Tone::h));
  obey("`%%%");
  EXPECT_EQ(tones(), std::pair(Tone::h, Tone::l));

  obey("`/");
  EXPECT_EQ(front_end.phr_var.bk_index, 0);
  obey("`/.");
  EXPECT_EQ(front_end.phr_var.bk_index, 3);

  // The accent goes to a word already in the braid, so the case lays one over "zib" and points
  // accent_start at it. obey would not do here, since it starts at the first mark and the command
  // begins at the fourth.
  const std::vector<Mark> marks = braid_of("zib`%%.");
  put(word_token(1), {marks[0], marks[3]});
  front_end.accent_start = marks[0];
  inline_command(marks[3]);
  EXPECT_TRUE(Word::after(marks[0]).is(Accent::l));
}

TEST_F(InlineCommand, VoiceSettingsAddUpAndAreSaved) {
  for (const char* command : {"`esr0", "`v8", "`vg1", "`vh25", "`vb60", "`vf70", "`vy7", "`vv90", "`vs100"})
    obey(command);
  const KlattToken& voice = settings.saved_voice;
  EXPECT_EQ(std::tuple(voice.name, voice.sr, voice.child, voice.f0_base, voice.f0_wind, voice.breathi, voice.gain_fac),
            std::tuple(8, 8000, 1, 1950, 1000, 7, 90));
  EXPECT_DOUBLE_EQ(voice.stretch_fac, std::exp(-1.0));
  EXPECT_EQ(settings.di_value, 50);

  // The reference taken above still names the live settings, so the second check sees these
  // changes on top of the first round. A speed of 50 gives a stretch of exactly 1.0, where 100
  // gave exp(-1), about 0.37.
  for (const char* command : {"`vh30", "`vr14", "`vs50", "`vb32767"}) obey(command);
  EXPECT_EQ(std::tuple(voice.child, settings.di_value, voice.stretch_fac, voice.f0_base), std::tuple(0, 5, 1.0, 32767));
}

TEST_F(InlineCommand, SpeakingModes) {
  const auto after = [](std::string_view command) {
    obey(command);
    return std::tuple(settings.word_by_word, settings.whole_sentence, settings.out_delay);
  };
  EXPECT_EQ(after("`eq100"), std::tuple(false, true, 10));
  EXPECT_EQ(after("`eq0"), std::tuple(false, true, 2));
  EXPECT_TRUE(settings.zero_durations);
  // Each tuple depends on what came before: `eq99 turns word_by_word on, `eq13 keeps it on but
  // drops whole_sentence, and `ef7 reverses both while the delay stays at 3.
  EXPECT_EQ(after("`eq99"), std::tuple(true, true, 10));
  EXPECT_EQ(after("`eq13"), std::tuple(true, false, 3));
  EXPECT_EQ(after("`dbgww0x"), std::tuple(true, false, 3));
  EXPECT_EQ(after("`ef7"), std::tuple(false, true, 3));
  EXPECT_EQ(settings.output_select, 7);

  EXPECT_EQ(obey("`dbgnsp1x y"), " y");
  obey("`dbgdurch250");
  EXPECT_EQ(std::tuple(settings.no_synth, settings.dur_override, settings.chunk_dur_override),
            std::tuple(true, 0, 250));
}

TEST_F(InlineCommand, Arguments) {
  EXPECT_EQ(parse_command_number(digits("007")), 7);
  // Numbers wrap to 16 signed bits: 40000 - 65536 = -25536 and 70000 - 65536 = 4464.
  EXPECT_EQ(parse_command_number(digits("40000")), -25536);
  EXPECT_EQ(parse_command_number(digits("70000")), 4464);
  // A stray letter does not stop the parser: a value still comes back, along with one error that
  // quotes the whole argument.
  EXPECT_EQ(parse_command_number(digits("1x2")), 122);
  EXPECT_EQ(diagnostics(), "error: 1x2 is not a valid number\n");

  EXPECT_EQ(parse_command_fraction(digits("25")), 0.25);
  // Four digits are too many for a fraction, which is reported as no value rather than rounded.
  EXPECT_EQ(parse_command_fraction(digits("1250")), std::nullopt);
}

}  // namespace
}  // namespace narrex::test
