#include "rules/language/language.h"

#include <algorithm>

#include "runtime/machine/stack.h"
#include "support/braid_text.h"

namespace narrex::test {
namespace {

int index_in(const std::vector<Mark>& marks, Mark mark) {
  const auto found = std::ranges::find(marks, mark);
  return found == marks.end() ? -1 : static_cast<int>(found - marks.begin());
}

TEST(Patterns, MatchInBothDirections) {
  struct Case {
    const char* text;
    Pattern pattern;
    int end_rightward;  // -1: no match
    int end_leftward;
  };
  const Case cases[] = {
      {"strange", "C*VC", 5, -1},     {"strange", "C*V.*e#", 7, -1},       {"strange", "#C*V.*e", -1, 0},
      {"strange", "s|st|ge", 1, 5},   {"strange", "(s|st)r", 3, -1},       {"strange", ".+?", 1, 6},
      {"strange", "[^V]+", 3, -1},    {"strange", "(?!st).", -1, 6},       {"strange", "x?(?=s|e)", 0, 7},
      {"Sky 4.", "\\SCG D\\.", 6, 0}, {"Sky 4.", "UL+|[{digit}P]+", 3, 4},
  };
  for (const Case& c : cases) {
    const auto m = braid_of(c.text);
    const Spelling word{{m.front(), m.back()}};
    EXPECT_EQ(index_in(m, word.starts_with(c.pattern).mark()), c.end_rightward) << c.pattern.text();
    EXPECT_EQ(index_in(m, word.ends_with(c.pattern).mark()), c.end_leftward) << c.pattern.text();
  }
}

TEST(Patterns, CapturesAndConditionsFollowBacktracking) {
  const auto m = braid_of("banana");
  const Spelling word{{m[0], m[6]}};
  const Match match = word.ends_with("(@x|b)@.*@na");
  EXPECT_EQ(index_in(m, match[0]), -1);
  EXPECT_EQ(index_in(m, match[1]), 1);
  EXPECT_EQ(index_in(m, match[2]), 4);
  EXPECT_EQ(text_after(m[0], ".*a").mark(), m[6]);
  EXPECT_EQ(word.rightward(m[0]).match(".*a", [&](const Match& at) { return at.mark() != m[6]; }).mark(), m[4]);
  EXPECT_EQ(index_in(m, word.starts_with("(@x|b)a")[0]), -1) << "the capture of the failed alternative is undone";
  EXPECT_TRUE(word.is("b(an)*?a"));
  EXPECT_FALSE(word.is("ban"));
}

TEST(Patterns, ALoopInAConditionLeavesTheMatchWhatItHasYetToTry) {
  const auto m = braid_of("banana");
  const Spelling word{{m[0], m[6]}};
  const auto two_letters = [&](const Match& at) { return count_tokens(Stream::inp, {m[0], at.mark()}) == 2; };
  EXPECT_EQ(word.rightward(m[0]).match(".*", two_letters).mark(), m[2]);

  machine.trail = true;
  machine.current_label = 7;
  machine.left = m[3];
  EXPECT_EQ(count_tokens(Stream::inp, {m[1], m[6]}), 5);
  EXPECT_TRUE(machine.trail) << "the registers are the caller's again";
  EXPECT_EQ(machine.current_label, 7);
  EXPECT_EQ(machine.left.mark, m[3]);
  machine = {};
}

TEST(Patterns, OnlyTheFirstStepCrossesAFence) {
  const auto m = braid_of("unzip");
  put(MorphType::pre, {m[0], m[2]});
  EXPECT_FALSE(text_after(m[1], "nz", Stream::morph));
  EXPECT_TRUE(text_after(m[1], "n&z", Stream::morph)) << "a test looks through it";
  EXPECT_TRUE(text_after(m[2], "zip", Stream::morph));
  EXPECT_FALSE(scan_right(Stream::inp, m[2], Stream::morph).strictly().match("z"));
  EXPECT_TRUE(text_after(m[0], "un<morph>zip"));
  EXPECT_FALSE(text_after(m[0], "u<morph>"));

  fence(Stream::sentence, m[4]);
  EXPECT_FALSE(text_after(m[2], "zip", Stream::sentence));
  EXPECT_FALSE(text_after(Mark(), ""));
}

TEST(Patterns, ReadPhonesAndLettersInTurn) {
  const auto m = braid_of("hwax");
  erase(Stream::phone, {m[0], m[1]});
  put(Stream::phone, "w", {m[1], m[2]});
  put(Stream::phone, "ks", {m[3], m[4]});
  const Spelling word{{m[0], m[4]}};
  EXPECT_TRUE(word.before(m[2], "#/w/")) << "the silent h is part of the run before [w]";
  EXPECT_TRUE(word.after(m[2], "a/{con vel}[sz]/#"));
  EXPECT_FALSE(word.after(m[2], "a/k/.")) << "no letter ends after the [k]";
  EXPECT_TRUE(phones_before(m[4], "{glid}{~voic}+"));
}

TEST(Patterns, AFaultyOrRunawayPatternIsReported) {
  const auto m = braid_of(std::string(kStackSize + 1, 'a'));
  EXPECT_THROW(text_after(m[0], "{velar}"), RuleAbort);
  abort_clear();
  EXPECT_EQ(text_after(m[0], "a*aa").mark(), m.back()) << "a run of single tokens may have any length";
  EXPECT_THROW(text_after(m[0], "(a|e)*b"), RuleAbort);
  abort_clear();
  EXPECT_TRUE(text_after(m[0], "a|b")) << "the stack is empty again";
}

TEST(Views, AMissingNeighbourFailsEveryTest) {
  const auto m = braid_of("at");
  put(Stream::phone, "A", {m[0], m[1]});
  put(Stream::phone, "t", {m[1], m[2]});
  const Span gap = open_after(Stream::phone, m[1]);
  project(Stream::syllable, m[1]);

  const Phone t = Phone::before(m[2]);
  EXPECT_TRUE(t.prev().is(PhoneClass::vow, Backness::front));
  EXPECT_EQ(t.transition_before(), gap);
  EXPECT_TRUE(t.starts(Stream::syllable));
  EXPECT_FALSE(t.left().in(Stream::syllable));
  EXPECT_FALSE(t.prev_in(Stream::syllable));

  const Phone none = t.next().next();
  EXPECT_FALSE(none || none.is_voiced() || none.is_stop() || none.is("t#") || none.ends(Stream::word));
}

TEST(Changes, ALoopMayChangeWhatItWalks) {
  const auto m = braid_of("abcd");
  for (std::size_t i = 0; i < 4; ++i) put(Stream::phone, "CYhs" [i], { m[i], m[i + 1] });
  for (const Phone& p : phones_in({m[0], m[3]})) {
    if (p.is("C")) put(Stream::phone, "tS", p.span());
    if (p.is("h")) erase(Stream::phone, p.span());
    if (p.is("YS")) set(Transition::asp, p.span());
  }
  EXPECT_EQ(show(Stream::phone), "|t|S|Y||s|");
  EXPECT_TRUE(phones_after(m[0], "t(?!{asp})S{asp}"));
  EXPECT_FALSE(holds_token(Stream::phone, {m[2], m[3]}));
  EXPECT_EQ(count_tokens(Stream::phone, {m[3], m[2]}), 0);
}

// A body that takes the right end of the second phone out of the stream: the loop goes on with the follower that has
// moved up to its left end, or with the first token beyond that the body found and left, and never takes what the body
// put over the visited phone for a token still to come.
TEST(Changes, ALoopGoesOnWhereItsBodyJoinedTwoStretches) {
  enum class Body { erase, grow, replace_both, copy_over_both, change_and_move_up, erase_both_ends };
  struct Case {
    std::string_view phones;  // one a letter; a blank for none
    Body body;
    std::string_view visited;
    std::string_view after;
  };
  const Case cases[] = {
      {"ptk", Body::erase, "ptk", "|p|k|"},
      {"pt k", Body::grow, "ptk", "|p|t|k|"},
      {"ptk", Body::replace_both, "pt", "|p|R|"},
      {"bddz", Body::copy_over_both, "bdz", "|b|d|z|"},
      {"bdgz", Body::change_and_move_up, "bdgz", "|b|g|z|"},
      {"bdgz", Body::erase_both_ends, "bdz", "||z|"},
  };
  for (const Case& c : cases) {
    const auto m = braid_of(std::string(c.phones.size(), 'a'));
    for (std::size_t i = 0; i < c.phones.size(); ++i) {
      if (c.phones[i] != ' ') put(Stream::phone, c.phones[i], {m[i], m[i + 1]});
    }
    std::string visited;
    for (const Phone& p : phones_in({m.front(), m.back()})) {
      visited += p.name();
      if (visited.size() != 2) continue;
      switch (c.body) {
        case Body::replace_both: put(Stream::phone, 'R', Span{p.left(), p.next().right()}); break;
        case Body::copy_over_both: put(p.next().token(), Span{p.left(), p.next().right()}); break;
        case Body::erase_both_ends: erase(Stream::phone, Span{m[0], p.next().right()}); break;
        case Body::change_and_move_up: set(Transition::asp, p.next().span()); [[fallthrough]];
        case Body::erase: erase(Stream::phone, p.span()); [[fallthrough]];
        case Body::grow: erase_boundary(Stream::phone, p.right()); break;
      }
    }
    EXPECT_EQ(visited, c.visited) << c.phones;
    EXPECT_EQ(show(Stream::phone), c.after) << c.phones;
  }
}

TEST(Changes, ACrossedSpanHoldsNoToken) {
  const auto m = braid_of("abcd");
  const std::pair<Span, int> cases[] = {
      {{m[1], m[3]}, 2}, {{m[1], m[1]}, 0}, {{m[3], m[1]}, 0}, {{m[2], m[1]}, 0}, {{m[4], m[0]}, 0},
  };
  for (const auto& [span, tokens] : cases) {
    EXPECT_EQ(count_tokens(Stream::inp, span), tokens) << index_in(m, span.left) << "-" << index_in(m, span.right);
    EXPECT_EQ(holds_token(Stream::inp, span), tokens > 0);
  }
}

TEST(Changes, SetTakesACharacterForAFieldOfCharacters) {
  const auto m = braid_of("ab");
  set(&InpToken::phon_form, 'e', {m[0], m[2]});
  set(&InpToken::text_form, 'x', {m[1], m[2]});
  EXPECT_EQ(Letter::after(m[0])->phon_form, 'e');
  EXPECT_EQ(Letter::after(m[1])->phon_form, 'e');
  EXPECT_EQ(Letter::after(m[1])->text_form, 'x');
}

TEST(Changes, ATimedSpanWithoutRoomIsSkipped) {
  const auto m = braid_of("a");
  put(Stream::Ms, {0, 20, 0}, {m[0], m[1]});
  EXPECT_FALSE(put(Stream::F1, 500, {m[0] + 20, m[1]}));
  EXPECT_FALSE(put(Stream::F1, 500, {m[0] + 15, m[1] - 15}));
  EXPECT_FALSE(put(Stream::F1, 500, {m[0], m[1] + 5}));
  EXPECT_FALSE(put(Stream::F1, 500, if_room({m[1], m[0]})));
  EXPECT_EQ(show(Stream::Ms) + show(Stream::F1), "|0|20|0|");
  EXPECT_EQ(duration(put(Stream::F1, 500, {m[0] + 15, m[1]})), 5);
  EXPECT_THROW(put(Stream::F1, 500, {m[1], m[0]}), RuleAbort);
}

// A mark that another stream has put at the start of a token takes up no time, and does not scale the token again.
TEST(Changes, ScalingDurationsTakesEachTokenOnce) {
  const auto m = braid_of("abcd");
  put(Stream::Ms, 30, {m[0], m[1]});
  put(Stream::Ms, 21, {m[3], m[4]});
  project(Stream::Ms, m[2]);
  ASSERT_EQ(show(Stream::Ms), "|30|||21|");
  scale_durations({m[0], m[4]}, 0.5);
  EXPECT_EQ(show(Stream::Ms), "|15|||10|");
}

}  // namespace
}  // namespace narrex::test
