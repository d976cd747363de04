#include "runtime/braid_changes.h"
#include "runtime/io_fixture.h"
#include "runtime/machine/stack.h"
#include "runtime/machine/value.h"

namespace narrex::test {
namespace {

// The text on `inp`, where a dot stands for two marks with nothing between them.
std::vector<Mark> braid_with_runs(std::string_view text) {
  std::vector<Mark> marks = braid_of(text);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '.') vdelete_tokens(Stream::inp, {marks[i], marks[i + 1]});
  }
  return marks;
}

TEST(Loops, LandOnMarksTokensOrRuns) {
  const auto m = braid_with_runs("a..b.cd");
  struct Case {
    std::size_t from;
    Direction direction;
    LoopStep step;
    Mark bound;
    const char* visited;  // indices of m; 8 for a sentinel
  };
  for (const Case& c : {Case{4, Direction::right, LoopStep::mark, {}, "5678"},
                        {0, Direction::right, LoopStep::mark, m[3], "12"},
                        {0, Direction::right, LoopStep::token, {}, "1467"},
                        {0, Direction::right, LoopStep::token, m[5], "14"},
                        {0, Direction::right, LoopStep::run, {}, "356"},
                        {0, Direction::right, LoopStep::run, m[4], "3"},
                        {7, Direction::left, LoopStep::token, {}, "6530"},
                        {7, Direction::left, LoopStep::run, {}, "641"}}) {
    std::string visited;
    Mark at = m[c.from];
    while ((at = vloop(at, Stream::inp, c.direction, c.step, c.bound))) {
      visited += std::to_string(std::ranges::find(m, at) - m.begin());
    }
    EXPECT_EQ(visited, c.visited);
  }
  EXPECT_FALSE(vloop(m[0], Stream::phone, Direction::right, LoopStep::mark));
}

TEST(Scans, TheMarkBitFencesAScanUnlessItIsExcused) {
  const auto m = braid_with_runs("...a");
  vmark_sync(Stream::word, m[1]);
  ScanCursor fenced{.mark = m[0], .context = Stream::word};
  EXPECT_FALSE(vstep_token(fenced));
  EXPECT_EQ(fenced.mark, m[1]);
  EXPECT_TRUE(vscan_marked(fenced, Stream::word));
  EXPECT_TRUE(vstep_token(fenced));

  vmark_sync(Stream::morph, m[2]);
  ScanCursor seeking{.mark = m[0]};
  EXPECT_TRUE(vscan_marked(seeking, Stream::morph));
  EXPECT_EQ(seeking.mark, m[2]);
  vunmark_sync(Stream::morph, m[2]);
  EXPECT_FALSE(vscan_marked(seeking, Stream::morph));
}

TEST(Scans, SeekATimeOrAMarkWithinTheirRun) {
  const auto m = braid_with_runs("..ab");
  put_numbers(Stream::Ms, {40}, {m[0], m[2]});
  put_numbers(Stream::Ms, {60}, {m[2], m[3]});
  ScanCursor cursor{.mark = m[0]};
  EXPECT_FALSE(vscan_to_time(cursor, {m[0], 30}));
  EXPECT_TRUE(vscan_to_time(cursor, {m[0], 40}));
  EXPECT_EQ(cursor.mark, m[2]);
  EXPECT_FALSE(vscan_to_time(cursor, {m[0], 100}));

  cursor.mark = m[1];
  Mark passed = m[0], ahead = m[2], beyond_a_token = m[3];
  EXPECT_TRUE(vscan_at_ptr(cursor, passed) && vscan_at_ptr(cursor, ahead));
  EXPECT_FALSE(vscan_at_ptr(cursor, beyond_a_token));
  EXPECT_EQ((std::vector{passed, ahead, beyond_a_token}), (std::vector{m[1], m[2], m[3]}));
}

std::vector<TypedRef> refs(std::vector<ValueSlot>& slots) {
  std::vector<TypedRef> refs;
  for (ValueSlot& slot : slots) refs.push_back(slot.ref());
  return refs;
}

TEST(Scans, MatchNamesInOrderOverTheMarksBetweenTheirTokens) {
  const auto m = braid_with_runs("ab..c");
  put_numbers(Stream::Ms, {40}, {m[0], m[2]});
  put_numbers(Stream::Ms, {60}, {m[4], m[5]});
  const auto letters = [](std::string_view text) {
    std::vector<ValueSlot> names;
    for (const char letter : text) {
      Token token = inp_token(letter);
      names.emplace_back().hold(field_ref(Stream::inp, token.bytes().data(), kNameField));
    }
    return names;
  };
  struct Case {
    Stream stream;
    std::size_t from;
    Direction direction;
    std::vector<ValueSlot> names;
    bool matched;
    std::size_t stop;
  };
  for (Case c : {Case{Stream::inp, 0, Direction::right, letters("abc"), true, 5},
                 {Stream::inp, 0, Direction::right, letters("ac"), false, 1},
                 {Stream::inp, 5, Direction::left, letters("cb"), true, 1},
                 {Stream::inp, 2, Direction::right, {}, true, 5},
                 {Stream::inp, 2, Direction::right, letters("a"), false, 4},
                 {Stream::Ms, 0, Direction::right, {int_slot(40), real_slot(60)}, true, 5},
                 {Stream::Ms, 0, Direction::right, {int_slot(40), real_slot(60.5)}, false, 4}}) {
    ScanCursor cursor{.mark = m[c.from], .stream = c.stream, .direction = c.direction};
    EXPECT_EQ(vmatch_typed(cursor, refs(c.names)), c.matched) << c.from << " " << c.names.size();
    EXPECT_EQ(cursor.mark, m[c.stop]);
  }

  vmark_sync(Stream::word, m[3]);
  ScanCursor fenced{.mark = m[0], .context = Stream::word};
  auto abc = letters("abc");
  EXPECT_FALSE(vmatch_typed(fenced, refs(abc)));
  EXPECT_EQ(fenced.mark, m[3]);
}

using Backtracking = IoTest;

TEST_F(Backtracking, RestoresCursorAndVariablesAndMovesGeneratorsOn) {
  const auto m = braid_with_runs(".a");
  ScanCursor cursor{.mark = m[0]};
  KlattToken voice = klatt_token(1);
  RuleFrame frame;
  frame.push_choice_scan(1, cursor);
  frame.var_trail(voice);
  voice.breathi = 9;
  frame.push_retry(2, cursor);
  cursor.mark = m[2];

  EXPECT_EQ(RuleFrame().backtrack(cursor), std::nullopt) << "an inner rule does not see them";
  EXPECT_EQ(frame.backtrack(cursor), 2);
  EXPECT_EQ(cursor.mark, m[1]);
  EXPECT_EQ(voice.breathi, 9);
  frame.push_retry(2, cursor);
  EXPECT_EQ(frame.backtrack(cursor), 1) << "a token ends the generator";
  EXPECT_EQ(cursor.mark, m[0]);
  EXPECT_EQ(voice, klatt_token(1));

  abort_set();
  EXPECT_THROW(frame.backtrack(cursor), RuleAbort);
}

TEST_F(Backtracking, GroupsMarksAndCutsDropAlternatives) {
  // A digit pushes a choice point, ( and ) enclose a group, m is a mark, ! a cut and - pops.
  struct Case {
    std::string_view pushes;
    int groups_to_leave;
    std::string_view tried;
  };
  for (const Case& c : {Case{"1(23", 0, "321"},
                        {"1(2(3)4)5", 0, "51"},
                        {"1(2(3", 1, "21"},
                        {"12!3", 0, "3"},
                        {"1m23!4", 0, "41"},
                        {"1m2!-!3", 0, "3"}}) {
    RuleFrame frame;
    for (const char item : c.pushes) {
      switch (item) {
        case '(': frame.push_group(); break;
        case ')': frame.push_nest(); break;
        case 'm': frame.push_mark(); break;
        case '!': frame.cut(); break;
        case '-': frame.pop_item(); break;
        default: frame.push_choice(item);
      }
    }
    ScanCursor cursor;
    std::string tried;
    while (const auto label = frame.backtrack(cursor, tried.empty() ? c.groups_to_leave : 0)) {
      tried += static_cast<char>(*label);
    }
    EXPECT_EQ(tried, c.tried) << c.pushes;
  }
}

TEST_F(Backtracking, TheStackHasTwoEnds) {
  RuleFrame frame;
  frame.pop_item();
  for (std::size_t i = 0; i < kStackLimit; ++i) frame.push_choice(1);
  EXPECT_THROW(frame.push_choice(2), RuleAbort);
  EXPECT_EQ(reports(), "Error: STACK: Braid stack Underflow.\nError: STACK: Braid stack Overflow.\n");
  abort_clear();
  ScanCursor cursor;
  EXPECT_EQ(frame.backtrack(cursor), 1);
}

TEST_F(Backtracking, AWalkDownTheStackSeesWhatTheRunningRulesHavePushed) {
  const auto walk_all = [] {
    std::vector<StackEntry> entries;
    StackWalk walk;
    for (auto entry = stack_iter_start(walk); entry; entry = stack_iter_next(walk)) entries.push_back(*entry);
    return entries;
  };
  {
    RuleFrame outer;
    outer.push_choice(7);
    RuleFrame inner;
    inner.push_group();
    int variable = 0;
    inner.var_trail(variable);
    inner.push_retry(3, {});
    EXPECT_EQ(walk_all(), (std::vector<StackEntry>{{StackItemKind::retry_point, 3},
                                                   {StackItemKind::undo_record, 0},
                                                   {StackItemKind::group, 0},
                                                   {StackItemKind::choice_point, 7}}));
  }
  EXPECT_TRUE(walk_all().empty());

  stack_reinit();
  RuleFrame frame;
  frame.push_mark();
  frame.push_choice(1);
  EXPECT_EQ(walk_all().size(), 2u);
  ScanCursor cursor;
  EXPECT_EQ(frame.backtrack(cursor), 1);
}

}  // namespace
}  // namespace narrex::test
