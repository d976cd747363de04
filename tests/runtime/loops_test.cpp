#include "runtime/machine/loops.h"
#include "runtime/braid_changes.h"
#include "runtime/machine/backtracking.h"
#include "runtime/machine/rule_frame.h"
#include "runtime/machine_fixture.h"

namespace narrex::test {
namespace {

using Loops = MachineTest;

// Whether only the rule's frame is left of what the running rule pushed.
bool committed() { return stack_top()->kind == StackItemKind::rule_frame; }

using Loop = LoopResult (*)(Label, Label, Label, Stream, ValueCell&);
using BoundedLoop = LoopResult (*)(Label, Label, Label, Stream, ValueCell&, ValueCell&);

TEST_F(Loops, LandOnMarksTokensOrRuns) {
  const auto m = braid_with_runs("a..b.cd");
  struct Case {
    std::size_t from;
    Loop loop;
    BoundedLoop bounded;
    std::size_t bound;
    const char* visited;  // indices of m; 8 for a sentinel
  };
  for (const Case& c : {Case{4, vloop_right, nullptr, 0, "5678"},
                        {3, vloop_left, nullptr, 0, "2108"},
                        {0, nullptr, vloop_right_to, 3, "12"},
                        {7, nullptr, vloop_left_to, 4, "65"},
                        {0, vloop_right_tok, nullptr, 0, "1467"},
                        {7, vloop_left_tok, nullptr, 0, "6530"},
                        {0, nullptr, vloop_right_tok_to, 5, "14"},
                        {7, nullptr, vloop_left_tok_to, 1, "653"},
                        {6, nullptr, vloop_right_tok_to, 7, ""},
                        {0, vloop_right_run, nullptr, 0, "356"},
                        {7, vloop_left_run, nullptr, 0, "641"},
                        {0, nullptr, vloop_right_run_to, 4, "3"},
                        {7, nullptr, vloop_left_run_to, 1, "64"}}) {
    ValueCell pointer = pointer_cell(m[c.from]);
    ValueCell bound = pointer_cell(m[c.bound]);
    std::string visited;
    const RuleFrame frame;
    while ((c.loop ? c.loop(1, 2, 3, Stream::inp, pointer) : c.bounded(1, 2, 3, Stream::inp, pointer, bound)) ==
           LoopResult::pending) {
      visited += std::to_string(index_in(m, pointer.pointer));
    }
    EXPECT_EQ(visited, c.visited) << c.from;
  }
}

TEST_F(Loops, ARoundMovesTheVariableCommitsAndNamesTheBody) {
  const auto m = braid_of("a");
  vinsert_token({m[1], vbraid_right()}, inp_token('b'));
  ValueCell pointer = pointer_cell(m[1]);
  const RuleFrame frame;
  push_choice(7);
  machine.context.streams = Stream::inp;
  ASSERT_EQ(vloop_right(1, 2, 3, Stream::inp, pointer), LoopResult::pending);
  EXPECT_EQ(pointer.pointer, vbraid_right()) << "over a token, and through the fence of the stream's marks";
  EXPECT_EQ(machine.left.mark, m[1]);
  EXPECT_EQ(machine.cursor.mark, vbraid_right());
  EXPECT_EQ(machine.cursor.direction, Direction::right);
  EXPECT_EQ(machine.current_label, 1);
  EXPECT_EQ(machine.second_label, 2);
  EXPECT_EQ(machine.pending_label, 3);
  EXPECT_TRUE(machine.trail);
  EXPECT_TRUE(committed());

  machine.pending_label = 0;
  EXPECT_EQ(vloop_right(4, 5, 6, Stream::inp, pointer), LoopResult::next) << "^right is visited once";
  EXPECT_EQ(pointer.pointer, vbraid_right());
  EXPECT_EQ(machine.current_label, 4);
  EXPECT_EQ(machine.pending_label, 0);
  EXPECT_FALSE(machine.trail);
  EXPECT_EQ(machine.context.flags, Stream::inp) << "no step has cleared it";

  const auto runs = braid_with_runs("a..b");
  ValueCell before_the_run = pointer_cell(runs[0]);
  ASSERT_EQ(vloop_right_tok(1, 2, 3, Stream::inp, before_the_run), LoopResult::pending);
  ASSERT_EQ(vloop_right_tok(1, 2, 3, Stream::inp, before_the_run), LoopResult::pending)
      << "the steps over the run pass the fence too";
  EXPECT_EQ(before_the_run.pointer, runs[4]);

  const ScanCursor cursor = machine.cursor;
  ValueCell elsewhere = pointer_cell(m[0]);
  EXPECT_EQ(vloop_right(1, 2, 3, Stream::phone, elsewhere), LoopResult::failed);
  EXPECT_EQ(elsewhere.pointer, m[0]);
  EXPECT_EQ(machine.cursor.mark, cursor.mark);
}

TEST_F(Loops, LabelsAreSetWithACommitment) {
  const RuleFrame frame;
  machine.trail = true;
  push_choice(7);
  cut_set_label(4);
  EXPECT_EQ(machine.current_label, 4);
  EXPECT_FALSE(machine.trail);
  EXPECT_TRUE(committed());

  push_choice(7);
  EXPECT_EQ(set_labels(5, 6), LoopResult::pending);
  EXPECT_EQ(machine.current_label, 5);
  EXPECT_EQ(machine.second_label, 6);
  EXPECT_TRUE(committed());
}

TEST_F(Loops, ACountedLoopTestsItsCounterAgainstTheLimit) {
  const RuleFrame frame;
  ValueCell counter = int_cell(0);
  ValueCell initial = real_cell(2.7);
  push_choice(7);
  EXPECT_EQ(for_init(1, 2, counter, initial), LoopResult::pending);
  EXPECT_EQ(counter.integer, 2);
  EXPECT_EQ(machine.current_label, 1);
  EXPECT_EQ(machine.second_label, 2);
  EXPECT_TRUE(committed());

  ValueCell limit = real_cell(2);
  EXPECT_EQ(loop_test(counter, limit), LoopResult::pending);
  EXPECT_EQ(machine.pending_label, 1);
  machine.pending_label = 0;
  limit.real = 3;
  EXPECT_EQ(loop_test(counter, limit), LoopResult::next);
  EXPECT_EQ(machine.pending_label, 0);
}

TEST_F(Loops, ACountedLoopIncludesItsLimitAndAlwaysEnds) {
  const auto rounds = [](ValueCell counter, ValueCell limit, ValueCell step) {
    const RuleFrame frame;
    machine.current_label = 8;
    if (for_test_step(counter, limit, step) == LoopResult::pending) {
      EXPECT_EQ(machine.pending_label, 8);
      return 0;
    }
    int count = 1;
    while (for_step(1, 2, counter, limit, step) == LoopResult::pending) ++count;
    EXPECT_EQ(machine.current_label, 1);
    EXPECT_FALSE(machine.trail);
    return count;
  };
  EXPECT_EQ(rounds(int_cell(1), int_cell(5), int_cell(2)), 3);
  EXPECT_EQ(rounds(int_cell(5), int_cell(2), int_cell(-2)), 2);
  EXPECT_EQ(rounds(int_cell(5), int_cell(1), int_cell(1)), 0);
  EXPECT_EQ(rounds(int_cell(32766), int_cell(32767), int_cell(1)), 2);
  EXPECT_EQ(rounds(real_cell(0.5), int_cell(2), int_cell(1)), 2);
  EXPECT_EQ(rounds(int_cell(-3), real_cell(-1.5), real_cell(1)), 3) << "the limit is taken in the type of the counter";
}

}  // namespace
}  // namespace narrex::test
