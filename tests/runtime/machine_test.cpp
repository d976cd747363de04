#include "runtime/braid_changes.h"
#include "runtime/io_fixture.h"
#include "runtime/machine/scanning.h"
#include "runtime/machine/stack.h"
#include "runtime/machine/value.h"

namespace narrex::test {
namespace {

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

TEST(OldScans, TheMarkBitFencesAScanUnlessItIsExcused) {
  const auto m = braid_with_runs("...a");
  vmark_sync(Stream::word, m[1]);
  ScanCursor fenced{.mark = m[0]};
  ContextStreams context{.streams = Stream::word};
  EXPECT_FALSE(vstep_token(fenced, context));
  EXPECT_EQ(fenced.mark, m[1]);
  EXPECT_TRUE(vscan_marked(fenced, context, Stream::word));
  EXPECT_TRUE(vstep_token(fenced, context));

  vmark_sync(Stream::morph, m[2]);
  ScanCursor seeking{.mark = m[0]};
  ContextStreams none;
  EXPECT_TRUE(vscan_marked(seeking, none, Stream::morph));
  EXPECT_EQ(seeking.mark, m[2]);
  vunmark_sync(Stream::morph, m[2]);
  EXPECT_FALSE(vscan_marked(seeking, none, Stream::morph));
}

TEST(OldScans, SeekATime) {
  const auto m = braid_with_runs("..ab");
  put_numbers(Stream::Ms, {40}, {m[0], m[2]});
  put_numbers(Stream::Ms, {60}, {m[2], m[3]});
  ScanCursor cursor{.mark = m[0]};
  ContextStreams context;
  EXPECT_FALSE(vscan_to_time(cursor, context, {m[0], 30}));
  EXPECT_TRUE(vscan_to_time(cursor, context, {m[0], 40}));
  EXPECT_EQ(cursor.mark, m[2]);
  EXPECT_FALSE(vscan_to_time(cursor, context, {m[0], 100}));
}

using Backtracking = IoTest;

TEST_F(Backtracking, RestoresCursorAndVariablesAndMovesGeneratorsOn) {
  const auto m = braid_with_runs(".a");
  ScanCursor cursor{.mark = m[0]};
  ContextStreams context;
  KlattToken voice = klatt_token(1);
  RuleFrame frame;
  frame.push_choice_scan(1, cursor);
  frame.var_trail(voice);
  voice.breathi = 9;
  frame.push_retry(2, cursor);
  cursor.mark = m[2];

  EXPECT_EQ(RuleFrame().backtrack(cursor, context), std::nullopt) << "an inner rule does not see them";
  EXPECT_EQ(frame.backtrack(cursor, context), 2);
  EXPECT_EQ(cursor.mark, m[1]);
  EXPECT_EQ(voice.breathi, 9);
  frame.push_retry(2, cursor);
  EXPECT_EQ(frame.backtrack(cursor, context), 1) << "a token ends the generator";
  EXPECT_EQ(cursor.mark, m[0]);
  EXPECT_EQ(voice, klatt_token(1));

  abort_set();
  EXPECT_THROW(frame.backtrack(cursor, context), RuleAbort);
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
    ContextStreams context;
    std::string tried;
    while (const auto label = frame.backtrack(cursor, context, tried.empty() ? c.groups_to_leave : 0)) {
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
  ContextStreams context;
  EXPECT_EQ(frame.backtrack(cursor, context), 1);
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
  ContextStreams context;
  EXPECT_EQ(frame.backtrack(cursor, context), 1);
}

}  // namespace
}  // namespace narrex::test
