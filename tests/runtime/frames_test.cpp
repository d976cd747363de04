/*
 * Exercises the braid stack and the rule procedures that run on it. Choice points, groups, marks
 * and undo records are pushed on one stack, and backtrack pops them to find the next label while
 * it restores saved values and cursors. Entering a procedure puts a frame on that stack and an
 * entry in the pointer registry, and leaving it takes both back and restores the caller's
 * registers in machine. An error report raises an abort flag, which turns into a RuleAbort
 * exception when an inner procedure is left. All of this state is global, so the fixture resets it
 * around each test.
 */
#include <array>

#include "runtime/braid_changes.h"
#include "runtime/io_fixture.h"
#include "runtime/machine/memory.h"
#include "runtime/machine/rule_frame.h"
#include "runtime/machine/rule_globals.h"

namespace narrex::test {
namespace {

// The stack, the registers and the abort flag outlive a test. The destructor clears them again
// because a test may leave items on the stack that refer to its own locals.
class Frames : public IoTest {
 protected:
  Frames() {
    mem_init();
    machine = {};
  }
  ~Frames() override {
    mem_init();
    abort_clear();
  }
};

using Stack = Frames;

TEST_F(Stack, APushIntoTheMarginIsReportedAndStillMade) {
  stack_init(2048);
  std::array<std::byte, 2048> bytes{};
  // Pushes one undo record sized so that exactly the given number of bytes stays free. The size of
  // the record's header has to be taken off as well.
  const auto push_leaving = [&](std::size_t free) {
    stack_push_value(std::span(bytes).first(stack_free_bytes() - free - sizeof(UndoItem)), ValueType::enumerated);
  };
  push_leaving(kStackMargin + 7);
  EXPECT_EQ(reports(), "");
  // A choice point takes 8 bytes, so the free space goes from kStackMargin + 7 to kStackMargin -
  // 1, one byte into the margin. The push is reported and raises the abort flag, but the item is
  // there.
  push_choice(1);
  EXPECT_EQ(stack_free_bytes(), kStackMargin - 1);
  EXPECT_EQ(reports(), "Error: STACK: Braid stack Overflow.\n");
  EXPECT_TRUE(abort_test());

  push_leaving(0);
  EXPECT_EQ(reports(), "Error: STACK: Braid stack Overflow.\n");
  // Only when the item does not fit at all does the push throw, and then the stack stays as it
  // was.
  EXPECT_THROW(push_choice(2), RuleAbort) << "no room at all";
  EXPECT_EQ(stack_free_bytes(), 0u);
}

TEST_F(Stack, AnUndoRecordOfOneByteRestoresOneByte) {
  std::array<std::uint8_t, 2> bytes{7, 9};
  const std::size_t free = stack_free_bytes();
  stack_push_value(std::as_writable_bytes(std::span(bytes).first(1)), ValueType::enumerated);
  EXPECT_EQ(free - stack_free_bytes(), sizeof(UndoItem) + 8) << "padded to the next item";
  bytes = {1, 2};
  // Pushing and popping an item above the padded record shows that the way back down finds the
  // record's start despite the padding.
  push_choice(5);
  stack_pop();
  EXPECT_EQ(stack_top()->kind, StackItemKind::undo_record);

  cut_push_choice(4);
  stack_push_value(std::as_writable_bytes(std::span(bytes).first(1)), ValueType::enumerated);
  bytes = {3, 4};
  ScanCursor cursor;
  ContextStreams context;
  // Backtracking stops at choice point 4, so only the newer record is undone. The first byte
  // returns to 1, not to the older 7, and the second keeps 4 because it was never saved.
  EXPECT_EQ(backtrack(cursor, context, 0), 4);
  EXPECT_EQ(bytes, (std::array<std::uint8_t, 2>{1, 4}));
}

TEST_F(Stack, PopsAndWalksItemsByTheirKind) {
  EXPECT_TRUE(stack_at_bottom());
  // Popping the empty stack reports the underflow and returns the bottom item, which stays in
  // place. It serves below as the position to return to.
  StackItem* const first = stack_pop();
  EXPECT_EQ(reports(), "Error: STACK: Braid stack Underflow.\n");
  EXPECT_EQ(stack_top(), first);

  push_choice(1);
  push_group();
  ValueCell cell;
  var_trail(cell);
  push_retry(3, {});
  std::vector<StackItemKind> kinds;
  for (StackItem* item = stack_iter_start(); item; item = stack_iter_next()) kinds.push_back(item->kind);
  using enum StackItemKind;
  // The walk goes from the top down and includes the bottom item. push_retry accounts for two
  // items, the retry point and the cursor saved above it.
  EXPECT_EQ(kinds, (std::vector{saved_cursor, retry_point, undo_record, group, choice_point, bottom}));

  // An item of unknown kind is reported and not removed, so popping again would get no further.
  // Setting the top directly is the way past it.
  stack_push(static_cast<StackItemKind>(12), sizeof(StackItem));
  StackItem* const unknown = stack_pop();
  EXPECT_EQ(stack_top(), unknown);
  EXPECT_EQ(reports(), "Error: STACK: Braid stack unknown object.\n");
  stack_set_top(first);
  EXPECT_TRUE(stack_at_bottom());

  for (const auto& [code, report] : {std::pair{4, "Error: STACK: Braid stack cannot be initialized.\n"},
                                     {6, "Error: STACK: Braid stack Overflow.\n"},
                                     {9, "Error: STACK: Braid stack unknown error 9.\n"}}) {
    EXPECT_FALSE(stack_error(code));
    EXPECT_EQ(reports(), report);
  }
}

using Backtracking = Frames;

// Each case pushes a string of items and then backtracks until the rule's way out or the frame is
// reached; tried collects the labels in the order they come back.
TEST_F(Backtracking, GroupsMarksAndCutsDropAlternatives) {
  // A digit pushes a choice point, ( and ) push a group and a nesting marker, m and M push and pop a mark, ! cuts and -
  // pops. The rule's way out is 0.
  struct Case {
    std::string_view pushes;
    int groups_to_leave;
    std::string_view tried;
    std::string_view report;
  };
  // In "1(2(3)4)5" the closed outer group is skipped with all that is nested in it, which leaves
  // 5, 1 and 0. In "1(2(3" one group is to be left, so 3 is passed over. A cut without a mark
  // drops everything down to the frame, even the way out 0, so after 3 backtracking runs into the
  // frame and reports it. With a mark, as in "1m23!4", the cut drops only 2 and 3. Popping the
  // mark with M or - makes the next older one count again.
  for (const Case& c : {Case{"1(23", 0, "3210"},
                        {"1(3)", 0, "10"},
                        {"1(2(3)4)5", 0, "510"},
                        {"1(2(3", 1, "210"},
                        {"12!3", 0, "3", "Error: BACKTRACK: VBS_FRM unexpected.\n"},
                        {"1m23!4", 0, "410"},
                        {"1m2!M!3", 0, "3", "Error: BACKTRACK: VBS_FRM unexpected.\n"},
                        {"1m2!-!3", 0, "3", "Error: BACKTRACK: VBS_FRM unexpected.\n"},
                        {"1m2m-!3", 0, "310"},
                        {"1m2M!3", 0, "3", "Error: BACKTRACK: VBS_FRM unexpected.\n"}}) {
    RuleFrame frame;
    StackItem* const no_mark = stack_mark();
    cut_push_choice('0');
    for (const char item : c.pushes) {
      switch (item) {
        case '(': push_group(); break;
        case ')': push_nest(); break;
        case 'm': push_mark(); break;
        case 'M': pop_mark(); break;
        case '!': cut(); break;
        case '-': pop_item(); break;
        default: push_choice(item);
      }
    }
    ScanCursor cursor;
    ContextStreams context;
    std::string tried;
    for (Label label = 0; label != '0';) {
      // Only the first call leaves groups; from then on tried is no longer empty.
      label = backtrack(cursor, context, tried.empty() ? c.groups_to_leave : 0);
      if (label == kNoLabel) break;
      tried += static_cast<char>(label);
    }
    EXPECT_EQ(tried, c.tried) << c.pushes;
    EXPECT_EQ(reports(), c.report) << c.pushes;
    // Backtracking past a mark has to put the previous one back. The cases that end at the frame
    // stop with an error, so they are not held to this.
    if (c.report.empty()) {
      EXPECT_EQ(stack_mark(), no_mark) << c.pushes;
    }
    // The report raised the abort flag, and while it is up backtrack gives kNoLabel at once, which
    // would spoil the next case.
    abort_clear();
  }
}

TEST_F(Backtracking, RestoresCursorAndVariablesButNotTheBraid) {
  const auto m = braid_with_runs("...a");
  RuleFrame frame;
  cut_push_choice(1);
  ValueCell cell{.tag = ValueCell::Tag::integer, .integer = 5};
  // Saves the value 5 above choice point 1, so that backtracking to that point undoes the
  // assignment that follows.
  var_trail(cell);
  cell.integer = 6;
  ScanCursor cursor{.mark = m[0]};
  ContextStreams context;
  push_retry(2, cursor);
  const Mark inserted = vinsert_sync(Stream::phone, vbraid_left(), Direction::right);

  std::vector<Mark> yielded;
  cursor.mark = m[4];
  // A retry moves the saved cursor on by one mark and resumes at label 2. Starting from m[0] it
  // yields m[1], m[2] and m[3]; the next step would have to cross the token "a", so choice point 1
  // is taken instead. The cursor is set to m[4] each time to show that its position comes from the
  // stack.
  for (Label label; (label = backtrack(cursor, context, 0)) == 2; cursor.mark = m[4]) {
    yielded.push_back(cursor.mark);
    push_retry(2, cursor);
  }
  EXPECT_EQ(yielded, (std::vector{m[1], m[2], m[3]})) << "each of the three adjacent marks, then the token ends it";
  EXPECT_EQ(cell.integer, 5);
  EXPECT_TRUE(inserted);
  EXPECT_EQ(reports(), "");
}

TEST_F(Backtracking, AnAbortUnwindsEveryProcedureButTheOutermost) {
  FrameRecord outer, inner;
  ASSERT_TRUE(rule_enter(outer));
  push_choice(1);
  StackItem* const top = stack_top();
  // With the flag raised, backtrack gives up before it touches the stack.
  abort_set();
  ScanCursor cursor;
  ContextStreams context;
  EXPECT_EQ(backtrack(cursor, context, 0), kNoLabel);
  EXPECT_EQ(stack_top(), top) << "nothing popped";

  ASSERT_TRUE(rule_enter(inner));
  // The inner exit takes its frame off the stack first and throws afterwards. The outermost exit
  // returns false instead, so the abort ends there as an ordinary failure.
  EXPECT_THROW(rule_exit(kRuleFailed), RuleAbort);
  EXPECT_EQ(stack_top(), top);
  EXPECT_FALSE(rule_exit(kRuleFailed));
  EXPECT_TRUE(stack_at_bottom());

  // The destructors of both frames run while RuleAbort is in flight. A second exception from one
  // of them would terminate the program.
  EXPECT_THROW(
      {
        RuleFrame calling;
        RuleFrame called;
        rule_abort();
      },
      RuleAbort)
      << "frames that an abort passes through leave quietly";
  EXPECT_TRUE(stack_at_bottom());
  EXPECT_EQ(ptr_stack_count(), 0);
}

using Procedures = Frames;

TEST_F(Procedures, AReportEndsTheRuleProgramWhenTheProcedureThatMetItEnds) {
  std::string ran;
  const auto stage = [&](char name, bool reports) {
    RuleFrame procedure;
    if (reports) report_error("TEST", "Reported, and not unwound");
    ran += name;
    procedure.succeed();
  };
  EXPECT_THROW(
      {
        RuleFrame program;
        stage('a', false);
        stage('b', true);
        stage('c', false);
      },
      RuleAbort);
  EXPECT_EQ(ran, "ab") << "the stage runs to its end, and the next one does not begin";
  EXPECT_TRUE(stack_at_bottom());
  EXPECT_EQ(reports(), "Error: TEST: Reported, and not unwound.\n");
}

TEST_F(Procedures, LeaveTheCallersRegistersAndStacksAsTheyWere) {
  const auto m = braid_with_runs("ab");
  // The registers get values that differ from their defaults, so that a frame which merely cleared
  // them would be noticed.
  machine = {.current_label = 7,
             .second_label = 8,
             .trail = true,
             .cursor = {.mark = m[1], .stream = Stream::inp, .direction = Direction::left},
             .context = {.streams = Stream::word},
             .left = {m[0], 5},
             .right = m[2],
             .comparison = Comparison::less,
             .value_top = 3};
  const Machine before = machine;
  push_mark();
  StackItem* const top = stack_top();
  StackItem* const mark = stack_mark();
  {
    RuleFrame procedure;
    EXPECT_TRUE(machine.context.streams.empty()) << "its own context, until it sets one";
    vset_streams({Stream::syllable, Stream::word});
    ValueCell local;
    ptr_var_init(local);
    // The rule's way out may itself be kNoLabel, and backtrack must return that label like any
    // other.
    for (const Label rule : {2, int{kNoLabel}}) {
      cut_push_choice(rule);
      push_mark();
      machine.second_label = rule;
      machine.cursor = {.mark = m[0]};
      machine.context = {.streams = Stream::phone};
      machine.left = machine.right = m[1];
      machine.comparison = Comparison::greater;
      machine.value_top = 0;
      push_choice_scan(9);
      stack_pop();
      stack_pop();
      EXPECT_EQ(backtrack(0), rule);
    }
    // One entry belongs to the frame and one to local.
    EXPECT_EQ(ptr_stack_count(), 2);
    // This mark is left on the stack on purpose; leaving the procedure has to drop it and make the
    // caller's mark current again.
    push_mark();
    machine.pending_label = 4;
  }
  EXPECT_EQ(stack_top(), top);
  EXPECT_EQ(stack_mark(), mark);
  EXPECT_EQ(ptr_stack_count(), 0);
  EXPECT_EQ(machine.pending_label, 4) << "not kept by a frame";
  EXPECT_EQ(
      std::tuple(machine.current_label, machine.second_label, machine.trail, machine.comparison, machine.value_top),
      std::tuple(before.current_label, before.second_label, before.trail, before.comparison, before.value_top));
  EXPECT_EQ(std::tuple(machine.cursor.mark, machine.cursor.direction, machine.context.streams),
            std::tuple(before.cursor.mark, before.cursor.direction, before.context.streams));
  EXPECT_EQ(std::tuple(machine.left.mark, machine.left.offset, machine.right.mark),
            std::tuple(before.left.mark, before.left.offset, before.right.mark));
  EXPECT_EQ(reports(), "");
}

TEST_F(Procedures, ACutReachesNoFurtherThanTheRunningProcedure) {
  push_mark();
  push_choice(1);
  RuleFrame procedure;
  StackItem* const frame_item = stack_top();
  push_choice(2);
  // With no mark of its own the procedure cuts back to its frame item. The caller's mark and
  // choice point 1 lie below and survive. Once it has pushed a mark, the cut stops there.
  cut();
  EXPECT_EQ(stack_top(), frame_item) << "the caller's mark lies beyond the frame";
  push_mark();
  StackItem* const own_mark = stack_top();
  push_choice(3);
  cut();
  EXPECT_EQ(stack_top(), own_mark);
}

TEST_F(Procedures, RegisterTheirPointersAtMost999AtATime) {
  FrameRecord record;
  ASSERT_TRUE(rule_enter(record));
  // There is one cell more than can be registered, so that the refused attempt still refers to a
  // real cell.
  std::vector<ValueCell> cells(999);
  int registered = 0;
  while (ptr_var_init(cells[static_cast<std::size_t>(registered)])) ++registered;
  EXPECT_EQ(registered, 998) << "the frame takes the first entry";
  EXPECT_EQ(reports(), "Error: POINTER: ptr_stack overflow\n.\n");
  FrameRecord refused;
  EXPECT_FALSE(rule_enter(refused));
  EXPECT_THROW(RuleFrame(), RuleAbort);
  EXPECT_EQ(reports(), "Error: POINTER: ptr_stack overflow\n.\nError: POINTER: ptr_stack overflow\n.\n");
  abort_clear();

  // Emptying the registry by hand makes the next exit find nothing to take off. It reports the
  // underflow but still removes the frame from the stack.
  EXPECT_TRUE(ptr_stack_leave());
  EXPECT_FALSE(rule_exit(kRuleFailed)) << "the registry is empty already";
  EXPECT_EQ(reports(), "Error: POINTER: ptr_stack underflow\n.\n");
  EXPECT_TRUE(stack_at_bottom()) << "and the exit was made all the same";
  abort_clear();

  machine.current_label = 6;
  EXPECT_FALSE(rule_exit(kRuleFailed)) << "outside every procedure";
  EXPECT_EQ(reports(), "Error: POINTER: ptr_stack underflow\n.\n");
  EXPECT_TRUE(stack_at_bottom());
  EXPECT_EQ(machine.current_label, 6) << "no caller's registers to put back";
}

TEST_F(Procedures, TakeParametersInTheirOwnType) {
  using Tag = ValueCell::Tag;
  ValueCell word{.tag = Tag::token, .token = Token(Stream::F1), .field = kNameField};
  // A cell with a field set stands for that field of its token, so word is read as the number 2.
  word.token.set_field(kNameField, 2);
  ValueCell undefined = word;
  undefined.token.set_field(kNameField, kUndefinedInt);
  struct Case {
    ValueCell caller;
    Tag wanted;
    double value;
  };
  // Reals lose their fraction, so -2.7 becomes -2, and are limited to the range -32766 to 32767.
  // An undefined field arrives as kUndefinedInt. After the call the caller's cell refers to the
  // whole token again; c is a copy, so word keeps its field for the later cases.
  for (Case c : {Case{{.tag = Tag::real, .real = -2.7}, Tag::integer, -2},
                 {{.tag = Tag::real, .real = 40000}, Tag::integer, 32767},
                 {{.tag = Tag::real, .real = -1e9}, Tag::integer, -32766},
                 {{.tag = Tag::integer, .integer = -3}, Tag::real, -3},
                 {{.tag = Tag::real, .real = 1.5}, Tag::real, 1.5},
                 {word, Tag::integer, 2},
                 {word, Tag::real, 2},
                 {undefined, Tag::integer, kUndefinedInt}}) {
    ValueCell local;
    EXPECT_TRUE(get_parm(local, c.caller, c.wanted));
    EXPECT_EQ(local.tag, c.wanted);
    EXPECT_EQ(c.wanted == Tag::real ? local.real : local.integer, c.value);
    EXPECT_EQ(c.caller.field, ValueCell::kWholeToken);
  }
  ValueCell local;
  ValueCell pointer{.tag = Tag::pointer};
  EXPECT_FALSE(get_parm(local, pointer, Tag::integer));
  EXPECT_FALSE(get_parm(local, word, Tag::token));
  EXPECT_EQ(reports(), "Error: ERROR: Internal error getting parm.\nError: ERROR: Internal error getting parm.\n");
}

TEST_F(Procedures, ADeletedMarkLeadsThePointersOfEveryRunningProcedureOnwards) {
  const auto m = braid_with_runs(".a");
  ValueCell held{.tag = ValueCell::Tag::pointer, .pointer = m[1]};
  RuleFrame caller;
  ValueCell parameter;
  // The parameter is the last entry below the frame of called, where a search that stopped at the
  // running procedure or counted one entry short would miss it.
  get_parm(parameter, held, ValueCell::Tag::pointer);
  RuleFrame called;
  ValueCell local;
  ptr_var_init(local);
  local.pointer = m[2];

  // m[1] is deleted with m[0] named as its successor, and both the parameter and the cell it was
  // taken from follow. Deleting the tokens names no successor for m[2], so local is left dangling.
  ASSERT_TRUE(vdelete_sync(Stream::inp, m[1], m[0]));
  EXPECT_EQ(parameter.pointer, m[0]) << "the last pointer that the caller registered";
  EXPECT_EQ(held.pointer, m[0]);
  vdelete_tokens(Stream::inp, {m[0], vbraid_right()});
  EXPECT_TRUE(local.pointer.dangling()) << "with nowhere to lead";
}

TEST_F(Procedures, FindTheFrameOfTheProcedureWhoseVariablesTheyAreGiven) {
  // Only the addresses of these tables matter; the equal values show that the contents are not
  // compared.
  const int outer_table = 0, middle_table = 0;
  EXPECT_EQ(find_rule_frame(nullptr), nullptr);
  FrameRecord outer, middle, inner;
  rule_enter(outer);
  // A table has to be named after its procedure's rule_enter, because entering clears the
  // register, and before the next one, which saves it for the search and for the exit.
  machine.variable_table = &outer_table;
  rule_enter(middle);
  EXPECT_EQ(machine.variable_table, nullptr) << "until the procedure names its own";
  machine.variable_table = &middle_table;
  rule_enter(inner);
  EXPECT_EQ(find_rule_frame(&middle_table), &middle);
  EXPECT_EQ(find_rule_frame(&outer_table), &outer);
  EXPECT_EQ(find_rule_frame(nullptr), nullptr) << "the outermost procedure's caller is outside the rule program";
  EXPECT_EQ(find_rule_frame(&inner), nullptr) << "a table that no procedure named";
  rule_exit(kRuleFailed);
  EXPECT_EQ(machine.variable_table, &middle_table);
  rule_exit(kRuleFailed);
  rule_exit(kRuleFailed);
  EXPECT_EQ(machine.variable_table, nullptr);
}

TEST_F(Procedures, StartWithTheGlobalsReset) {
  rule_globals.tokens[3].token = phone_token('b');
  rule_globals.tokens[3].field = 2;
  rule_globals.integers[5].integer = 9;
  rule_globals.reals[1].real = 2.5;
  rule_globals.pointers[7].pointer = vinsert_sync(Stream::inp, vbraid_left(), Direction::right);
  machine.context.streams = Stream::word;

  // rule_init resets the token globals, the context and the two end pointers, but leaves the
  // integers alone: the 9 is still there until rule_reset_globals sets it to 0.
  EXPECT_TRUE(rule_init());
  EXPECT_TRUE(machine.context.streams.empty());
  EXPECT_EQ(left_end_var().pointer, vbraid_left());
  EXPECT_EQ(right_end_var().pointer, vbraid_right());
  EXPECT_EQ(rule_globals.tokens[3].token, Token(Stream::phone));
  EXPECT_EQ(rule_globals.tokens[3].field, ValueCell::kWholeToken);
  EXPECT_EQ(rule_globals.integers[5].integer, 9);

  rule_reset_globals();
  EXPECT_EQ(std::tuple(rule_globals.integers[5].integer, rule_globals.reals[1].real), std::tuple(0, 0.0));
  EXPECT_FALSE(left_end_var().pointer);
  for (const ValueCell& cell : rule_globals.pointers) EXPECT_EQ(cell.tag, ValueCell::Tag::pointer);
  for (const ValueCell& cell : rule_globals.tokens) EXPECT_EQ(cell.tag, ValueCell::Tag::token);
  // Puts back the end pointers that rule_reset_globals cleared, since the globals outlive this
  // test.
  rule_init();
}

}  // namespace
}  // namespace narrex::test
