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

// The boundaries of a row of phones, a blank for an empty slot and _ for a GAP: each phone over a letter of its own,
// or all over one letter, where the boundaries inside are the phone stream's alone and are freed when they leave it.
std::vector<Mark> phones_over(std::string_view phones, bool one_letter) {
  std::vector<Mark> bounds = braid_of(std::string(one_letter ? 1 : phones.size(), 'a'));
  if (one_letter) {
    project(Stream::phone, bounds[0]);
    project(Stream::phone, bounds[1]);
    for (std::size_t i = 1; i < phones.size(); ++i) {
      bounds.insert(bounds.end() - 1, open_before(Stream::phone, bounds.back()).left);
    }
  }
  for (std::size_t i = 0; i < phones.size(); ++i) {
    const Span slot{bounds[i], bounds[i + 1]};
    if (phones[i] == '_') put(Token(phone_token(kGapSymbol)), slot);
    if (phones[i] != ' ' && phones[i] != '_') put(Stream::phone, phones[i], slot);
  }
  return bounds;
}

// Erases the phone and takes its right end out, so that the follower moves up over its place.
void move_follower_up(const Phone& p) {
  erase(Stream::phone, p.span());
  erase_boundary(Stream::phone, p.right());
}

// The phone and the one after it.
Span with_next(const Phone& p) { return {p.left(), p.next().right()}; }

// Where a loop goes on after each kind of body that changes the stream that it walks, by the rule written at the loop.
TEST(Changes, ALoopGoesOnAfterEveryKindOfBody) {
  using Bounds = std::vector<Mark>;
  struct Case {
    std::string_view phones;
    std::size_t round;  // the visit whose body changes the braid
    void (*body)(const Phone& visited, const Bounds& bounds);
    std::string_view visited;
    std::size_t end = 0;  // the boundary where the span ends; 0 for the last
  };
  using enum Stream;
  // clang-format off
  const Case cases[] = {
      // The visited token or its follower erased, replaced or moved up.
      {"ptks", 2, [](auto& p, auto&) { erase(phone, p.span()); }, "ptks"},
      {"ptks", 2, [](auto& p, auto&) { erase(phone, p.next().span()); }, "pts"},
      {"ptks", 2, [](auto& p, auto&) { const Span k = p.next().span(); erase(phone, k); put(phone, 'g', k); }, "ptgs"},
      {"ptks", 2, [](auto& p, auto& b) { erase(phone, p.next().span()); erase_boundary(phone, b[3]); }, "pts"},
      {"ptk", 2, [](auto& p, auto&) { move_follower_up(p); }, "ptk"},
      {"bdgz", 2, [](auto& p, auto&) { set(Transition::asp, p.next().span()); move_follower_up(p); }, "bdgz"},
      {"pt k", 2, [](auto& p, auto&) { erase_boundary(phone, p.right()); }, "ptk"},
      {"p__s", 2, [](auto& p, auto&) { erase_boundary(phone, p.right()); }, "p_s"},
      {"_t_s", 2, [](auto& p, auto&) { move_follower_up(p); erase_boundary(phone, p.left()); }, "_ts"},
      // Tokens put beside the visited one.
      {"ptks", 2, [](auto& p, auto&) { put(phone, "xy", open_after(phone, p.right())); }, "ptxyks"},
      {"ptks", 2, [](auto& p, auto&) { put(phone, 'x', open_before(phone, p.left())); }, "ptks"},
      // Tokens put over the visited one or the follower, by the body or by a loop inside it.
      {"ptks", 2, [](auto& p, auto&) { put(phone, 'R', with_next(p)); }, "pts"},
      {"bddz", 2, [](auto& p, auto&) { put(p.next().token(), with_next(p)); }, "bdz"},
      {"ptks", 2, [](auto& p, auto&) { put(phone, 'R', with_next(p.next())); }, "ptR"},
      {"ptkks", 2, [](auto& p, auto& b) {
         for (const Phone& q : phones_in({p.right(), b.back()})) {
           if (q.next().token() == q.token()) put(q.token(), with_next(q));
         }
       }, "ptks"},
      {"ptks", 2, [](auto& p, auto& b) {
         for (const Phone& q : phones_in({p.left(), b.back()})) {
           if (q.is("t")) put(phone, 'R', with_next(q));
         }
       }, "pts"},
      // Stretches erased across boundaries.
      {"bdgz", 2, [](auto& p, auto& b) { erase(phone, Span{b[0], p.next().right()}); }, "bdz"},
      {"ptksza", 3, [](auto& p, auto&) { erase(phone, Span{p.prev().left(), p.next().next().right()}); }, "ptka"},
      {"ptks", 2, [](auto&, auto& b) { erase(phone, Span{b[0], b[4]}); }, "pt"},
      // The span's right end taken out, or merged into the mark after it, which is the same: the last token grows past
      // the span's end.
      {"pt kz", 1, [](auto&, auto& b) { erase_boundary(phone, b[3]); }, "pt", 3},
      {"ptks", 1, [](auto&, auto& b) { put(phone, 'R', Span{b[2], b[4]}); }, "pt", 3},
      {"ptkx s", 3, [](auto& p, auto&) { put(phone, 'R', with_next(p)); }, "ptk", 3},
      {"ptks", 1, [](auto&, auto& b) { merge(open_after(phone, b[3]).right, b[3]); }, "pt", 3},
      {"ptks", 1, [](auto&, auto& b) { open_after(phone, b[3]); erase_boundary(phone, b[3]); }, "pt", 3},
      // A put elsewhere, on the stream or another, or over the follower, before or after the follower moves up.
      {"ptksz", 2, [](auto& p, auto& b) { put(phone, 'Z', Span{b[4], b[5]}); move_follower_up(p); }, "ptks", 4},
      {"ptks", 2, [](auto& p, auto& b) { put(syllable, 1, Span{b[0], b[4]}); move_follower_up(p); }, "ptks"},
      {"ptks", 2, [](auto& p, auto&) { put(phone, 'g', p.next().span()); move_follower_up(p); }, "ptgs"},
      {"ptks", 2, [](auto& p, auto& b) { move_follower_up(p); put(phone, 'g', Span{p.left(), b[3]}); }, "pts"},
      // A mark merged into the empty token after it leaves what lay left of it where it was, as taking it out does.
      {"ptks", 2, [](auto& p, auto& b) { move_follower_up(p); merge(open_after(phone, b[3]).right, b[3]); }, "ptks"},
      {"ptks", 2, [](auto& p, auto& b) { move_follower_up(p); open_after(phone, b[3]); erase_boundary(phone, b[3]); },
       "ptks"},
      {"pt k", 1, [](auto&, auto& b) { erase_boundary(phone, b[2]); merge(open_after(phone, b[3]).right, b[3]); }, "p", 2},
      {"pt k", 1, [](auto&, auto& b) { erase_boundary(phone, b[2]); open_after(phone, b[3]); erase_boundary(phone, b[3]); },
       "p", 2},
      // A mark made directly left of the moved-up follower's end cuts the follower short; the rest of it is erased.
      {"ptks", 2, [](auto& p, auto& b) {
         move_follower_up(p);
         const Mark x = open_before(phone, b[3]).left;
         erase(phone, Span{p.left(), x});
         erase_boundary(phone, p.left());
         erase_boundary(phone, x);
       }, "pts"},
      {"ptks", 2, [](auto& p, auto& b) {
         move_follower_up(p);
         const Mark x = open_before(phone, b[3]).left;
         put(phone, 'g', Span{p.left(), x});
         erase_boundary(phone, x);
       }, "pts"},
      // The follower shrunk and grown back, or split and joined again, stays the follower.
      {"ptks", 2, [](auto& p, auto& b) {
         move_follower_up(p);
         const Mark x = open_before(phone, b[3]).left;
         erase(phone, Span{x, b[4]});
         erase_boundary(phone, x);
       }, "ptk"},
      {"ptks", 1, [](auto& p, auto& b) {
         // Syllables on both sides keep the mark, and its order, once it has left the phone stream over one letter.
         put(syllable, 1, Span{b.front(), b[1]});
         put(syllable, 1, Span{b[1], b.back()});
         put(Token(phone_token(kGapSymbol)), p.next().span());
         move_follower_up(p);
         project(phone, b[1]);
         erase_boundary(phone, b[1]);
       }, "p_ks"},
  };
  // clang-format on
  for (const bool one_letter : {false, true}) {
    for (const Case& c : cases) {
      const Bounds b = phones_over(c.phones, one_letter);
      std::string visited;
      for (const Phone& p : phones_in({b.front(), c.end ? b[c.end] : b.back()})) {
        visited += p.name() == kGapSymbol ? '_' : p.name();
        if (visited.size() == c.round) c.body(p, b);
      }
      const std::string row =
          std::string(c.phones) + (one_letter ? " over one letter, visit " : ", visit ") + std::to_string(c.round);
      EXPECT_EQ(visited, c.visited) << row;
      EXPECT_TRUE(vcheck_braid()) << row;
    }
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
