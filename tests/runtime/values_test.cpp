// Rule variables, typed references, assignment, comparison, arithmetic and the value stack.

#include <functional>
#include <limits>

#include "runtime/braid_changes.h"
#include "runtime/machine/backtracking.h"
#include "runtime/machine/memory.h"
#include "runtime/machine/value_stack.h"
#include "runtime/machine/variables.h"
#include "runtime/machine_fixture.h"

namespace narrex::test {
namespace {

// The smallest positive normal double, not the most negative one. It stands for "no value" in a
// real as kUndefinedInt does in an integer, and assignment and comparison turn the one into the
// other, so neither converts like an ordinary number.
constexpr double kUndefinedReal = std::numeric_limits<double>::min();

using Values = MachineTest;

constexpr int kCategory = 1;  // of `word`: noun verb adj ..., ten values

// A value of each kind: as a variable holds it, or selected from a field of a token variable.
struct Operand {
  ValueCell cell;
  // The reference leads back into `cell`, so an Operand has to outlive the references taken from
  // it. As this is not const, the loops below copy each Case instead of binding it by const
  // reference.
  TypedRef ref() { return var_ref(cell); }
};
Operand integer(std::int16_t value) { return {int_cell(value)}; }
Operand real(double value) { return {real_cell(value)}; }
// The index is cast unchecked, so a test can also hold one beyond the ten values, such as 200.
Operand category(std::uint8_t index) {
  WordToken word = word_token(1);
  word.category = static_cast<Category>(index);
  return {token_cell(word, kCategory)};
}
Operand syllable(std::int16_t name) { return {token_cell(Token(SyllableToken{name}), kNameField)}; }
// The undefined integer as the name of a token. Unlike a plain integer variable with the same
// number, this counts as undefined and makes arithmetic report a GAP token.
Operand undefined_name() { return syllable(kUndefinedInt); }

// Every case writes through the reference to `dest` and reads the number back from it, so the
// results show both the conversion and what is refused.
TEST_F(Values, AssignmentTakesTheTypeOfTheDestination) {
  struct Case {
    Operand dest, src;
    double result;  // the number, or the index, that the destination holds afterwards
  };
  // Reals are cut toward zero (-2.7 gives -2) and held to the integer range (1e9 gives 32767). A
  // category is not assigned to a number, which keeps its 1. In the other direction only the low
  // byte counts: 0x0102 is 258, beyond the ten values, but its low byte 2 is stored. Index 10
  // leaves the category at 0, where it started, so this case cannot tell a refusal from a reset;
  // the phone at the end of the test can.
  for (Case c : {Case{integer(0), real(2.7), 2},
                 {integer(0), real(-2.7), -2},
                 {integer(0), real(1e9), 32767},
                 {integer(0), real(kUndefinedReal), kUndefinedInt},
                 {real(0), integer(kUndefinedInt), kUndefinedReal},
                 {real(0), integer(-4), -4},
                 {real(1), category(2), 1},
                 {integer(1), category(2), 1},
                 {category(0), integer(2), 2},
                 {category(0), integer(0x0102), 2},
                 {category(0), integer(10), 0},
                 {category(0), category(7), 7},
                 {syllable(1), real(kUndefinedReal), kUndefinedInt}}) {
    value_assign(c.dest.ref(), c.src.ref());
    EXPECT_EQ(value_number(c.dest.ref()), c.result)
        << static_cast<int>(c.src.ref().type) << " " << value_number(c.src.ref());
  }

  // A slot stands in here because the type has to be set by hand. 300 does not fit in one byte,
  // which would leave 44, so reading 300 back shows that both bytes are written.
  ValueSlot wide = int_slot(0);
  wide.type = ValueType::enum16;
  value_assign(wide.ref(), integer(300).ref());
  EXPECT_EQ(value_number(wide.ref()), 300);

  // The selection is taken off again, so that field_ref has to find the category by its argument
  // and not by what the variable has selected.
  ValueCell word = category(4).cell;
  word.field = ValueCell::kWholeToken;
  const TypedRef field = field_ref(word, kCategory);
  EXPECT_EQ(field.type, ValueType::enumerated);
  EXPECT_EQ(value_number(field), 4) << "a field that the variable has not selected";
  EXPECT_EQ(field_ref(word, ValueCell::kWholeToken).type, token_type(Stream::word));
  // Set anew before each release, since otherwise the second check could pass on the work of the
  // first.
  word.field = 2;
  EXPECT_EQ(var_release_2(word).field, ValueCell::kWholeToken);
  word.field = 2;
  EXPECT_EQ(var_release_3(word).field, ValueCell::kWholeToken);

  ValueCell phone = token_cell(phone_token('b'), kNameField);
  ValueCell question = token_cell(inp_token('?'), kNameField);
  value_assign(var_ref(phone), var_ref(question));
  EXPECT_EQ(phone.token, phone_token('b')) << "the phones have no index as high as the question mark's";
}

// A value of the wrong kind is passed over without an abort, and the destination keeps what it
// held. Each variable is therefore given a refused value first and a fitting one afterwards.
TEST_F(Values, PointersAndTokensTakeOnlyTheirOwnKind) {
  const auto m = braid_of("ab");
  ValueCell pointer = pointer_cell(m[0]);
  ValueCell other = pointer_cell(m[1]);
  ValueCell number = int_cell(1);
  value_assign(var_ref(pointer), var_ref(number));
  EXPECT_EQ(pointer.pointer, m[0]);
  value_assign(var_ref(pointer), var_ref(other));
  EXPECT_EQ(pointer.pointer, m[1]);

  ValueCell letter = token_cell(inp_token('x'));
  ValueCell from_a = token_cell(inp_token('a'));
  ValueCell phone = token_cell(phone_token('a'));
  value_assign(var_ref(letter), var_ref(phone));
  value_assign(var_ref(letter), var_ref(number));
  EXPECT_EQ(letter.token, inp_token('x'));
  value_assign(var_ref(letter), var_ref(from_a));
  EXPECT_EQ(letter.token, inp_token('a'));
}

// The second operand is converted to the type of the first, so swapping the two can change the
// answer.
TEST_F(Values, ComparisonGoesByTheTypeOfTheFirstOperand) {
  const auto m = braid_of("ab");
  struct Case {
    Operand a, b;
    Comparison result;
  };
  // Against the integer 2 the real 2.7 is cut to 2 and is equal; with the real first, 2.7 is
  // greater than 2. Category 200 is greater than 5, so one-byte indices are unsigned. A category
  // does compare with a number here, though it cannot be assigned to one. For two different marks,
  // or a mark against a number, `greater` says only that they differ.
  for (Case c : {Case{integer(2), real(2.7), Comparison::equal},
                 {real(2.7), integer(2), Comparison::greater},
                 {real(-2.7), integer(-2), Comparison::less},
                 {integer(kUndefinedInt), real(kUndefinedReal), Comparison::equal},
                 {real(kUndefinedReal), integer(kUndefinedInt), Comparison::equal},
                 {integer(-3), integer(5), Comparison::less},
                 {category(9), integer(9), Comparison::equal},
                 {category(200), category(5), Comparison::greater},
                 {integer(5), category(5), Comparison::equal},
                 {{pointer_cell(m[0])}, {pointer_cell(m[0])}, Comparison::equal},
                 {{pointer_cell({})}, {pointer_cell({})}, Comparison::equal},
                 {{pointer_cell(m[0])}, {pointer_cell(m[1])}, Comparison::greater},
                 {{pointer_cell(m[0])}, integer(0), Comparison::greater},
                 {{token_cell(Token(Stream::phone))}, {token_cell(Token(Stream::phone))}, Comparison::equal},
                 {{token_cell(phone_token('a'))}, {token_cell(phone_token('a'))}, Comparison::equal},
                 {{token_cell(phone_token('a'))}, {token_cell(inp_token('a'))}, Comparison::greater}}) {
    EXPECT_EQ(value_compare(c.a.ref(), c.b.ref()), c.result) << value_number(c.a.ref());
    // The result is also left in the machine, where result_eq and result_ne find it after a
    // comparison.
    EXPECT_EQ(machine.comparison, c.result);
  }
  ValueCell gap = token_cell(Token(Stream::phone));
  ValueCell named = token_cell(phone_token('k'));
  EXPECT_NE(value_compare(var_ref(gap), var_ref(named)), Comparison::equal);

  // A byte between two fields of a word, which neither holds.
  static_assert(offsetof(WordToken, focus) + 1 < offsetof(WordToken, stress_level));
  // The changed byte belongs to no field, so the two tokens differ as raw memory and are still
  // equal. Comparing tokens byte by byte would break this.
  Token padded = word_token(1);
  padded.bytes()[offsetof(WordToken, focus) + 1] = std::byte{1};
  ValueCell word = token_cell(padded);
  ValueCell plain = token_cell(word_token(1));
  ValueCell second = token_cell(word_token(2));
  EXPECT_EQ(value_compare(var_ref(word), var_ref(plain)), Comparison::equal);
  EXPECT_EQ(padded, word_token(1));
  EXPECT_EQ(value_compare(var_ref(word), var_ref(second)), Comparison::less);

  ValueCell dangling = pointer_cell(m[1]);
  ValueCell also_dangling = pointer_cell(m[1]);
  ValueCell none = pointer_cell({});
  // Deleting both letters takes away the mark between them, while the two variables go on holding
  // it. They must still compare by which mark they hold.
  vdelete_tokens(Stream::inp, {m[0], m[2]});
  EXPECT_EQ(value_compare(var_ref(dangling), var_ref(none)), Comparison::greater) << "a dangling pointer is not none";
  EXPECT_EQ(value_compare(var_ref(dangling), var_ref(also_dangling)), Comparison::equal);

  // Read as unsigned, -1 would be 65535 and greater than 5. One-byte indices go the other way, as
  // category 200 shows above.
  ValueSlot low = int_slot(-1);
  ValueSlot high = int_slot(5);
  low.type = high.type = ValueType::enum16;
  EXPECT_EQ(value_compare(low.ref(), high.ref()), Comparison::less) << "two-byte indices are signed";
}

// The structs that rules read tokens into compare as the tokens do.
TEST(TokenEquality, TwoGapsAreEqualWhateverElseTheyHold) {
  // Both tokens lack a name and differ only in `transition`. Once a token has a name its other
  // fields count again, as the two forms of k show.
  PhoneToken aspirated_gap{};
  aspirated_gap.transition = Transition::asp;
  PhoneToken aspirated_k = phone_token('k');
  aspirated_k.transition = Transition::asp;
  InpToken escaped_gap{};
  escaped_gap.afterslash = Afterslash::yes;
  EXPECT_TRUE(PhoneToken{} == aspirated_gap);
  EXPECT_TRUE(Token(PhoneToken{}) == Token(aspirated_gap));
  EXPECT_TRUE(InpToken{} == escaped_gap);
  EXPECT_FALSE(phone_token('k') == aspirated_k);
  EXPECT_FALSE(PhoneToken{} == phone_token('k'));
}

// The number alone does not decide: kUndefinedInt in a plain integer variable is an ordinary
// value, but as the name of a token it means that there is none.
TEST_F(Values, OnlyANameValuedValueCanBeUndefined) {
  ValueCell plain = int_cell(kUndefinedInt);
  EXPECT_FALSE(value_is_undefined(var_ref(plain)));
  EXPECT_TRUE(value_is_undefined(undefined_name().ref()));
  ValueCell gap = token_cell(Token(Stream::morph));
  ValueCell root = token_cell(MorphToken{MorphType::root});
  EXPECT_TRUE(value_is_undefined(var_ref(gap)));
  EXPECT_TRUE(tokvar_name_undef(gap));
  EXPECT_FALSE(tokvar_name_undef(root));
  EXPECT_FALSE(tokvar_name_undef(plain));
  EXPECT_FALSE(vtoken_is_gap(Stream::F1, Token(Stream::F1).bytes().data())) << "an integer name 0 is a value";
  Token f1(Stream::F1);
  // For a stream with integer names the gap is marked by kUndefinedInt, because a fresh token
  // already has the valid name 0.
  f1.set_field(kNameField, kUndefinedInt);
  EXPECT_TRUE(vtoken_is_gap(Stream::F1, f1.bytes().data()));
  ValueCell not_a_name = token_cell(word_token(1), kCategory);
  EXPECT_FALSE(value_is_undefined(var_ref(not_a_name))) << "category 0 is a noun";
}

// The result replaces the first operand and takes its type. Where `report` is left out, the
// operation must report nothing.
TEST_F(Values, Arithmetic) {
  struct Case {
    void (*operation)(const TypedRef&, const TypedRef&);
    Operand a, b;
    double result;
    const char* report = "";
  };
  // Two integers are worked out as integers: -7 / 2 is cut to -3, and 32767 + 3 wraps round to
  // -32766. If either is real, the sum is done in reals and converted last: 3 - 0.5 is 2.5 and
  // becomes 2, while 20000 * 2.0 is 40000 and is held at 32767. A category on either side leaves
  // the first operand alone, without a report. So does a zero divisor, but with one. An undefined
  // name is reported and still used: 1 + -32767 gives -32766.
  for (Case c :
       {Case{value_div, integer(-7), integer(2), -3},
        {value_div, real(-7), integer(2), -3.5},
        {value_add, integer(32767), integer(3), -32766},
        {value_mul, integer(20000), real(2), 32767},
        {value_sub, integer(3), real(0.5), 2},
        {value_sub, real(3), real(0.5), 2.5},
        {value_add, integer(3), category(1), 3},
        {value_add, category(1), integer(3), 1},
        {value_div, integer(3), integer(0), 3, "Error: MEM: Can't divide a float by zero.\n"},
        {value_div, real(3), real(0), 3, "Error: MEM: Can't divide a float by zero.\n"},
        {value_add, integer(1), undefined_name(), -32766, "Error: MEM: addition with GAP token.\n"},
        {value_mul, undefined_name(), integer(1), kUndefinedInt, "Error: MEM: multiplication with GAP token.\n"}}) {
    c.operation(c.a.ref(), c.b.ref());
    EXPECT_EQ(value_number(c.a.ref()), c.result);
    EXPECT_EQ(reports(), c.report);
  }

  // The one 16-bit value with no positive counterpart: 32768 does not fit and comes round to
  // -32768 again.
  Operand negated = integer(-32768);
  value_negate(negated.ref());
  EXPECT_EQ(negated.cell.integer, -32768);
  Operand halved = real(0.5);
  value_negate(halved.ref());
  EXPECT_EQ(halved.cell.real, -0.5);
  EXPECT_TRUE(value_is_negative(halved.ref()));
  EXPECT_FALSE(value_is_negative(category(1).ref()));
  // An undefined name is reported and still tested by its number, -32767, hence true.
  EXPECT_TRUE(value_is_negative(undefined_name().ref()));
  EXPECT_EQ(reports(), "Error: MEM: negative test with GAP token.\n");
  // The temporary Operand lives until the end of the statement, which is as long as the reference
  // to it is used.
  value_negate(undefined_name().ref());
  EXPECT_EQ(reports(), "Error: MEM: negation with GAP token.\n");
  out_of_memory_error();
  EXPECT_EQ(reports(), "Error: MEM: Can not allocate enough memory to continue..\n");
}

TEST_F(Values, AComparisonPopsTheSecondPushedValueFirst) {
  // The real, pushed second, is the first operand: 2.7 against 2. The other way round, 2 would equal 2.7.
  struct Case {
    bool (*relation)();
    bool holds;
  };
  // Each row pushes afresh, as a relation takes both values off the stack. The top index is -1
  // when the stack is empty.
  for (const Case c :
       {Case{cmp_eq, false}, {cmp_ne, true}, {cmp_lt, true}, {cmp_le, true}, {cmp_gt, false}, {cmp_ge, false}}) {
    push_int(2);
    push_double(2.7);
    EXPECT_EQ(c.relation(), c.holds);
    EXPECT_EQ(machine.value_top, -1);
  }
  // Now the integer is popped first and sets the type, so 2.7 is cut to 2 and the two are equal.
  push_double(2.7);
  push_int(2);
  EXPECT_TRUE(cmp_eq());
  push_enum(3);
  push_enum(4);
  // The 4 is popped first and compared with 3, hence `greater`.
  cmp_pop();
  EXPECT_EQ(machine.comparison, Comparison::greater);
  push_enum(3);
  // Only one value comes off the stack; the other operand is the argument. The answer is read from
  // the machine afterwards.
  pop_cmp_enum(3);
  EXPECT_TRUE(result_eq());
  push_enum16(-1);
  pop_cmp_enum(1);
  EXPECT_TRUE(result_ne());
}

// Each relation is tried at or next to its boundary, so that a mix-up of strict and non-strict
// forms shows.
TEST_F(Values, AVariableAgainstAConstant) {
  struct Case {
    bool (*relation)(ValueCell&, std::int16_t);
    std::int16_t value, constant;
    bool holds;
  };
  for (const Case c : {Case{var_lt_int, 3, 5, true},
                       {var_lt_int, 5, 5, false},
                       {var_le_int, 5, 5, true},
                       {var_le_int, 6, 5, false},
                       {var_gt_int, 6, 5, true},
                       {var_ge_int, 4, 5, false},
                       {var_eq_int, -1, -1, true},
                       {var_ne_int, -1, -1, false}}) {
    ValueCell cell = int_cell(c.value);
    EXPECT_EQ(c.relation(cell, c.constant), c.holds) << c.value << " " << c.constant;
  }
  // The selected field holds a real, so the constant is compared as 1.0. The comparison also ends
  // the selection, and a rule has to select the field again before its next use.
  ValueCell stretch = token_cell(klatt_token(1), 2);
  EXPECT_TRUE(var_eq_int(stretch, 1)) << "stretch_fac 1.0";
  EXPECT_EQ(stretch.field, ValueCell::kWholeToken);
}

TEST_F(Values, TheValueStackHoldsFiveValues) {
  const auto m = braid_of("a");
  ValueCell mark = pointer_cell(m[0]);
  ValueCell letter = token_cell(inp_token('a'));
  // From the bottom the stack becomes mark, letter, mark, 1, 2. The checks below take it apart in
  // the opposite order, so a change here shifts all of them.
  push_var(mark);
  push_var(letter);
  push_var_2(mark);
  push_int(1);
  push_int(2);
  EXPECT_EQ(reports(), "");
  // The refused push leaves the five values as they were: the next pop still gives 2.
  EXPECT_THROW(push_int(6), RuleAbort);
  EXPECT_EQ(reports(), "Error: MEM: Value stack overflow.\n");
  abort_clear();

  ValueCell number = real_cell(0);
  // The popped integer 2 is converted to the type of the variable, as in an assignment.
  pop_var(number);
  EXPECT_EQ(number.real, 2);
  // Drops the 1, so that the next comparison meets the upper mark and the letter. That leaves the
  // lowest mark for the comparison after it.
  value_stack_pop();
  EXPECT_TRUE(cmp_ne()) << "a mark against a letter";
  push_var(mark);
  EXPECT_TRUE(cmp_eq()) << "a mark against itself";
  // The two comparisons have emptied the stack, so there is nothing left to drop.
  EXPECT_THROW(value_stack_pop(), RuleAbort);
  EXPECT_EQ(reports(), "Error: MEM: Value stack underflow.\n");
  abort_clear();

  ValueCell copy = token_cell(Token(Stream::inp));
  push_var(letter);
  pop_var(copy);
  EXPECT_EQ(copy.token, inp_token('a'));
}

// With the integer first, 2.5 is cut to 2 and the variables are equal; with the real first, 2.5 is
// greater than 2. Comparing ends the field selection of both variables, not just of the first.
TEST_F(Values, TwoVariablesCompareInTheTypeOfTheFirst) {
  ValueCell whole = int_cell(2);
  ValueCell real = real_cell(2.5);
  ValueCell phone = token_cell(phone_token('a'), kNameField);
  ValueCell other = token_cell(phone_token('a'), kNameField);
  EXPECT_TRUE(var_eq_var(whole, real));
  EXPECT_TRUE(var_ne_var(real, whole));
  EXPECT_EQ(machine.comparison, Comparison::greater);
  EXPECT_TRUE(var_eq_var(phone, other));
  EXPECT_EQ(phone.field, ValueCell::kWholeToken);
  EXPECT_EQ(other.field, ValueCell::kWholeToken);
  cmp_vars(phone, whole);
  EXPECT_EQ(machine.comparison, Comparison::greater) << "a whole token against a number";
}

TEST_F(Values, TheSpanPointersAreTheSamePointOrNot) {
  const auto m = braid_of("ab");
  // The durations put m[1] at 40 after m[0], and m[2] at the same time as m[1], since the second
  // token lasts 0. That is why m[0] plus 40 is the same point as either of them.
  put_numbers(Stream::Ms, {40}, {m[0], m[1]});
  put_numbers(Stream::Ms, {0}, {m[1], m[2]});
  struct Case {
    TimeValue left, right;
    bool compared;
    Comparison result;
  };
  for (const Case& c : {Case{m[0], m[0], true, Comparison::equal},
                        {m[0], m[1], true, Comparison::greater},
                        {{m[0], 40}, m[1], true, Comparison::equal},
                        {{m[0], 40}, m[2], true, Comparison::equal},
                        {{m[0], 30}, m[1], true, Comparison::greater},
                        {{m[0], 10}, {m[1], -30}, true, Comparison::greater}}) {
    // None of the cases expects `less`, so a result that vcmp_span did not write would be noticed.
    machine.comparison = Comparison::less;
    machine.left = c.left;
    machine.right = c.right;
    EXPECT_EQ(vcmp_span(), c.compared);
    EXPECT_EQ(machine.comparison, c.result) << c.left.offset << " " << c.right.offset;
  }
  // An offset without a mark is no point in time. The function then returns false and must leave
  // the earlier comparison in place.
  machine.left = {Mark(), 10};
  machine.right = m[0];
  machine.comparison = Comparison::less;
  EXPECT_FALSE(vcmp_span());
  EXPECT_EQ(machine.comparison, Comparison::less);
}

// Both functions look at the token next to the cursor in its direction, without moving the cursor.
TEST_F(Values, AFieldOfTheNextTokenIsTestedOrPushedWhereTheCursorStays) {
  const auto m = braid_of("ab.");
  // The marks m[2] and m[3] remain, with no letter between them. Looking left from m[3] therefore
  // reaches past the empty stretch to b, and looking right from m[2] finds nothing.
  vdelete_tokens(Stream::inp, {m[2], m[3]});
  const auto vowel = static_cast<std::uint8_t>(LetterType::vow);
  const auto consonant = static_cast<std::uint8_t>(LetterType::con);
  constexpr std::size_t kLetterType = 2;
  struct Case {
    std::size_t from;
    Direction direction;
    std::uint8_t letter_type;
    bool holds;
  };
  // The last row asks for type 0 where there is no token: a missing token must not pass for one
  // whose field is zero.
  for (const Case c : {Case{0, Direction::right, vowel, true},
                       {0, Direction::right, consonant, false},
                       {1, Direction::right, consonant, true},
                       {2, Direction::left, consonant, true},
                       {3, Direction::left, consonant, true},
                       {2, Direction::right, vowel, false},
                       {2, Direction::right, 0, false}}) {
    machine.cursor = {.mark = m[c.from], .direction = c.direction};
    EXPECT_EQ(vtest_field(Stream::inp, kLetterType, c.letter_type), c.holds) << c.from;
    EXPECT_EQ(machine.cursor.mark, m[c.from]);
  }

  machine.cursor = {.mark = m[3], .direction = Direction::left};
  ASSERT_TRUE(vpush_field(Stream::inp, kNameField));
  EXPECT_EQ(machine.cursor.mark, m[3]);
  // The expected name goes on top of the pushed field, and cmp_eq takes off both, leaving the
  // stack empty for the check at the end.
  push_enum(inp_index('b'));
  EXPECT_TRUE(cmp_eq());
  machine.cursor.direction = Direction::right;
  // With no token to the right nothing may be pushed, or a caller that sees false would leave a
  // stray value behind.
  EXPECT_FALSE(vpush_field(Stream::inp, kNameField));
  EXPECT_EQ(machine.value_top, -1);
}

TEST_F(Values, SettingAVariable) {
  const auto m = braid_of("a");
  ValueCell mark = pointer_cell(m[0]);
  ValueCell real = real_cell(0);
  ValueCell whole = int_cell(0);
  ValueCell stress = token_cell(word_token(1), 4);
  // Setting a pointer to 0 makes it point to no mark.
  var_set_int(mark, 0);
  var_set_int(real, kUndefinedInt);
  var_set_int(whole, -3);
  var_set_int(stress, 2);
  EXPECT_FALSE(mark.pointer);
  EXPECT_EQ(real.real, kUndefinedReal);
  EXPECT_EQ(whole.integer, -3);
  EXPECT_EQ(stress.token.as<WordToken>().stress_level, 2);
  EXPECT_EQ(stress.field, ValueCell::kWholeToken);
  var_set_double(real, 0.25);
  EXPECT_EQ(real.real, 0.25);
  // There is no conversion here: a real set into an integer variable aborts the rule. var_assign,
  // used next, does convert and cuts 0.25 to 0.
  EXPECT_THROW(var_set_double(whole, 1), RuleAbort);
  abort_clear();

  var_assign(whole, real);
  EXPECT_EQ(whole.integer, 0);
  ValueCell focus = token_cell(word_token(1), 3);
  ValueCell two = int_cell(2);
  var_assign(focus, two);
  EXPECT_EQ(focus.token.as<WordToken>().focus, Focus::undefined);
  EXPECT_EQ(focus.field, ValueCell::kWholeToken);
  EXPECT_EQ(two.field, ValueCell::kWholeToken);
  var_touch(stress);
  EXPECT_EQ(stress.field, ValueCell::kWholeToken);
}

// The whole token is replaced, whatever field was selected, so nothing of the old one is left, and
// the selection ends.
TEST_F(Values, ATokenVariableIsMadeAnewFromAName) {
  ValueCell phone = token_cell(phone_token('b'), 9);
  tokvar_set_s(phone, phone_index('i'));
  EXPECT_EQ(phone.token, phone_token('i'));
  EXPECT_EQ(phone.field, ValueCell::kWholeToken);
  // Indices run from 0 to 44, so 45 is the first that names no phone and gives a gap.
  tokvar_set_s_va(phone, 45);
  EXPECT_TRUE(phone.token.is_gap()) << "there are 45 phone names, GAP among them";

  ValueCell voice = token_cell(Token(Stream::klatt));
  tokvar_set_i(voice, 3);
  EXPECT_EQ(voice.token, klatt_token(3));
  // A real is cut before it serves as a name: 4.9 makes token 4.
  ValueCell number = real_cell(4.9);
  tokvar_set_v(voice, number);
  EXPECT_EQ(voice.token, klatt_token(4));
  tokvar_set_i_va(voice, 5);
  EXPECT_EQ(voice.token, klatt_token(5));

  ValueCell letter = token_cell(inp_token('x'));
  // The name comes from the selected field, not from the token's own name, so the new letter is e
  // and not E.
  ValueCell vowel = token_cell(inp_token('E'), 4);
  tokvar_set_v(letter, vowel);
  EXPECT_EQ(letter.token, inp_token('e')) << "the text form of E";

  ValueCell not_a_token = int_cell(1);
  // A variable that holds no token aborts the rule before anything is written, as its unchanged 1
  // shows at the end.
  EXPECT_THROW(tokvar_set_s(not_a_token, 1), RuleAbort);
  EXPECT_THROW(tokvar_set_v(not_a_token, letter), RuleAbort);
  EXPECT_THROW(tokvar_get_left(not_a_token), RuleAbort);
  EXPECT_EQ(not_a_token.integer, 1);
}

// Either setter suits either kind of name: tokvar_set_s is used on streams named by numbers, and
// tokvar_set_i on one with enumerated names.
TEST_F(Values, ANameIsTakenInTheTypeOfTheNamesOfTheStream) {
  ValueCell voice = token_cell(Token(Stream::klatt));
  tokvar_set_s(voice, 3);
  EXPECT_EQ(voice.token, klatt_token(3));
  ValueCell duration = token_cell(Token(Stream::Ms));
  tokvar_set_s(duration, 200);
  EXPECT_EQ(duration.token.field(kNameField), 200);
  ValueCell morph = token_cell(Token(Stream::morph));
  tokvar_set_i(morph, static_cast<std::int16_t>(MorphType::root));
  EXPECT_EQ(morph.token, MorphToken{MorphType::root});
}

// With no field selected the source is a token and not a number, so a phone is not turned into a
// letter by its index; the letter is left alone.
TEST_F(Values, AWholeTokenNamesOnlyATokenOfItsOwnStream) {
  ValueCell letter = token_cell(inp_token('x'));
  ValueCell phone = token_cell(phone_token('a'));
  tokvar_set_v(letter, phone);
  EXPECT_EQ(letter.token, inp_token('x'));
  ValueCell other_letter = token_cell(inp_token('a'));
  tokvar_set_v(letter, other_letter);
  EXPECT_EQ(letter.token, inp_token('a'));
}

TEST_F(Values, TheTokenLeftOfTheCursorIsCopiedWhicheverWayItScans) {
  const auto m = braid_of("ab.");
  vdelete_tokens(Stream::inp, {m[2], m[3]});
  ValueCell letter = token_cell(Token(Stream::inp), kNameField);
  // The cursor stands right of the emptied stretch, so b has to be found across it in both
  // directions of scanning.
  for (const Direction direction : {Direction::left, Direction::right}) {
    machine.cursor = {.mark = m[3], .direction = direction};
    ASSERT_TRUE(tokvar_get_left(letter));
    EXPECT_EQ(letter.token, inp_token('b'));
    EXPECT_EQ(letter.field, ValueCell::kWholeToken);
  }
  // Nothing lies left of the first mark. The call fails and the variable keeps its last token.
  machine.cursor = {.mark = m[0]};
  EXPECT_FALSE(tokvar_get_left(letter));
  EXPECT_EQ(letter.token, inp_token('b'));
}

TEST_F(Values, ATokenVariableTakesFromTheLeftOnlyATokenOfItsOwnStream) {
  mem_init();
  const auto m = braid_of("ab");
  put_phones("k", m[0], m[2]);
  ValueCell phone = token_cell(phone_token('t'));
  // The choice comes before the writes, since backtracking undoes what was written after it. Its
  // number 4 is what backtrack returns when it comes back to this choice.
  cut_push_choice(4);
  machine.cursor = {.mark = m[2], .stream = Stream::inp};
  // The stream is the cursor's, not the variable's. On a mismatch the call fails and leaves the
  // variable as it was.
  EXPECT_FALSE(tokvar_get_left(phone)) << "the letter b is no phone";
  EXPECT_EQ(phone.token, phone_token('t'));
  machine.cursor.stream = Stream::phone;
  ASSERT_TRUE(tokvar_get_left(phone));
  EXPECT_EQ(phone.token, phone_token('k'));
  EXPECT_EQ(backtrack(0), 4);
  EXPECT_EQ(phone.token, phone_token('t'));
}

TEST_F(Values, WhileTrailingEveryWriteToAVariableIsUndoneByBacktracking) {
  mem_init();
  const auto m = braid_of("ab");
  ValueCell number = int_cell(3);
  ValueCell real = real_cell(0.5);
  ValueCell phone = token_cell(phone_token('k'));
  ValueCell pointer = pointer_cell(m[0]);
  ValueCell letter = token_cell(inp_token('x'));
  // The functions hold the variables by reference and run in turn on the same five. Each starts
  // from the original values only because the one before it was undone. A new function that writes
  // to a variable belongs in this table.
  const auto writes = std::vector<std::pair<const char*, std::function<void()>>>{
      {"var_set_int", [&] { var_set_int(number, 9); }},
      {"var_set_int into a field", [&] { phone.field = 9, var_set_int(phone, 2); }},
      {"var_set_int into a pointer", [&] { var_set_int(pointer, 0); }},
      {"var_set_double", [&] { var_set_double(real, 7.5); }},
      {"var_assign", [&] { var_assign(number, real); }},
      {"pop_var", [&] { push_int(-1), pop_var(real); }},
      {"tokvar_set_s", [&] { tokvar_set_s(phone, phone_index('t')); }},
      {"tokvar_set_i", [&] { tokvar_set_i(phone, 2); }},
      {"tokvar_set_v", [&] { tokvar_set_v(phone, number); }},
      {"tokvar_get_left", [&] {
         // The letter to the left is b and the variable holds x, so the call does change something
         // that backtracking has to restore.
         machine.cursor = {.mark = m[2], .stream = Stream::inp};
         tokvar_get_left(letter);
       }}};
  for (const auto& [name, write] : writes) {
    const ValueCell before[] = {number, real, phone, pointer, letter};
    cut_push_choice(4);
    // Pushing a choice turns trailing on. Without it the writes would not be recorded, and the
    // checks after backtracking would have nothing to show.
    ASSERT_TRUE(machine.trail);
    write();
    EXPECT_EQ(backtrack(0), 4) << name;
    const ValueCell after[] = {number, real, phone, pointer, letter};
    // All variables are compared in every member, whichever one was written, so a write that
    // spills into another is caught too. The field selection is not among the things compared.
    for (std::size_t i = 0; i < std::size(after); ++i) {
      EXPECT_EQ(after[i].integer, before[i].integer) << name;
      EXPECT_EQ(after[i].real, before[i].real) << name;
      EXPECT_EQ(after[i].token, before[i].token) << name;
      EXPECT_EQ(after[i].pointer, before[i].pointer) << name;
    }
  }

  ValueCell touched = int_cell(1);
  cut_push_choice(4);
  // Saves the value ahead of a direct write, which records nothing by itself. The call has to come
  // before the write: here 1 is saved, 5 is written, and backtracking brings back 1.
  var_touch(touched);
  touched.integer = 5;
  EXPECT_EQ(backtrack(0), 4);
  EXPECT_EQ(touched.integer, 1);

  cut_push_choice(4);
  // Switched off only after the choice is pushed, since pushing switches it on. A write made now
  // is not recorded, so the 8 outlives the backtracking.
  machine.trail = false;
  var_set_int(number, 8);
  EXPECT_EQ(backtrack(0), 4);
  EXPECT_EQ(number.integer, 8) << "not trailed";
}

}  // namespace
}  // namespace narrex::test
