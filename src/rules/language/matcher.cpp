// Runs compiled patterns over the rule engine's scan cursor and choice points.

#include <utility>

#include "rules/language/program.h"
#include "rules/language/scan.h"
#include "runtime/machine/rule_frame.h"
#include "runtime/machine/value_stack.h"

namespace narrex {
namespace {

using Op = Instruction::Op;

// The features are read through the schema's getters. A symbol is tested as the character that the name holds, which
// the getter would turn into a value index only for the set to be looked up by it. Inlined, the test saves 0.18 million
// of the 506 million instructions that narrex-say --wav takes over the bench sentences.
[[gnu::always_inline]] inline bool has_features(std::span<const FieldDesc> fields, const std::byte* token,
                                                const TokenSet::Bundle& bundle) {
  for (const TokenSet::Feature& feature : bundle) {
    if (field_value(fields[feature.field], token) != feature.value) return false;
  }
  return true;
}

inline bool contains(const TokenSet& set, const std::byte* token) {
  if (set.symbols[static_cast<std::size_t>(*field_data(set.fields[kNameField], token))]) return !set.negated;
  for (const TokenSet::Bundle& bundle : set.bundles) {
    if (has_features(set.fields, token, bundle)) return !set.negated;
  }
  return set.negated;
}

// The test that the run time gives a token's data.
auto member_of(const TokenSet& set) {
  return [&set](const std::byte* token) { return contains(set, token); };
}

bool next_is(const ScanCursor& cursor, const TokenSet& set) { return vtest_field(cursor, member_of(set)); }

// Up to the token first: a fence then ends the search, which might else run through all the words still to come.
bool take(ScanCursor& cursor, ContextStreams& context, const TokenSet& set) {
  return vstep_token(cursor, context, member_of(set));
}

int take_all(ScanCursor& cursor, ContextStreams& context, const TokenSet& set) {
  int taken = 0;
  ScanCursor ahead = cursor;
  ContextStreams ahead_context = context;
  for (; take(ahead, ahead_context, set); ++taken) {
    cursor = ahead;
    context = ahead_context;
  }
  return taken;
}

// Most patterns and alternatives fail at their first token, which can be seen without a choice point. The look stops
// at the token: the step over it, which a token that passes never fails, is the match's own.
bool fails_at_once(const Program& program, Label at, ScanCursor cursor, ContextStreams context) {
  const Instruction& first = program.code[static_cast<std::size_t>(at)];
  return first.op == Op::take && first.stream == cursor.stream &&
         !vreach_token(cursor, context, member_of(program.sets[static_cast<std::size_t>(first.operand)]));
}

}  // namespace

class Matcher {
 public:
  static Match match(const Scan& scan, Pattern pattern, Scan::Condition condition) {
    Match result;
    if (!scan) return result;
    const Program& program = compiled(pattern, scan.cursor_.stream, scan.cursor_.direction);
    if (fails_at_once(program, 0, scan.cursor_, scan.context_)) return result;
    static_cast<Scan&>(result) = scan;
    if (!run(program, 0, result, condition)) result = {};
    return result;
  }

 private:
  // A rule procedure with one rule, whose way out is the failure exit.
  static bool run(const Program& program, Label at, Match& match, Scan::Condition condition) {
    RuleFrame frame;
    cut_push_choice(kNoLabel);
    ScanCursor& cursor = match.cursor_;
    ContextStreams& context = match.context_;
    while (true) {
      const Instruction& instruction = program.code[static_cast<std::size_t>(at)];
      const Label target = at + instruction.operand;
      Label next = at + 1;
      bool holds = true;
      switch (instruction.op) {
        case Op::prefer_next:
          if (fails_at_once(program, next, cursor, context)) {
            next = target;
          } else {
            push_choice_scan(target, cursor);
          }
          break;
        case Op::prefer_jump: push_choice_scan(std::exchange(next, target), cursor); break;
        case Op::jump: next = target; break;
        case Op::ahead:
        case Op::not_ahead:
          holds = lies_ahead(program, next, match) == (instruction.op == Op::ahead);
          next = target;
          break;
        case Op::accept:
          if (!condition.holds || condition.holds(condition.closure, match)) return frame.succeed();
          holds = false;
          break;
        default:  // from take to capture: what tests the braid, on the instruction's stream
          holds = switch_stream(at, cursor, context, instruction.stream) && test(at, program, match);
      }
      at = holds ? next : backtrack(cursor, context, 0);
      if (at == kNoLabel) return false;
    }
  }

  static bool lies_ahead(const Program& program, Label at, Match& match) {
    const ScanCursor start = match.cursor_;
    const ContextStreams context = match.context_;
    const bool found = run(program, at, match, {});
    match.cursor_ = start;
    match.context_ = context;
    return found;
  }

  // Each mark of the run that the two streams share is a place to change over at.
  static bool switch_stream(Label at, ScanCursor& cursor, ContextStreams& context, Stream stream) {
    return cursor.stream == stream || vscan_switch(cursor, context, at, stream);
  }

  static bool test(Label at, const Program& program, Match& match) {
    const Instruction& instruction = program.code[static_cast<std::size_t>(at)];
    const auto operand = static_cast<std::size_t>(instruction.operand);
    ScanCursor& cursor = match.cursor_;
    ContextStreams& context = match.context_;
    switch (instruction.op) {
      case Op::take: return take(cursor, context, program.sets[operand]);
      case Op::take_more: {
        const int taken = take_all(cursor, context, program.sets[operand]);
        push_retreat(at + 1, cursor, taken);
        return true;
      }
      case Op::peek: return next_is(cursor, program.sets[operand]);
      case Op::edge: {
        TimeValue edge = match.edge_;
        return vscan_to_left(cursor, context, edge);
      }
      case Op::boundary: return vscan_sync_all(cursor, context, at, static_cast<Stream>(operand));
      case Op::capture:
        // A capture is a position, not a generator: vbind_ptr would leave a retry point that moves it over the marks of
        // its run when the match backtracks. Only the undo record is the same.
        if (machine.trail) stack_push_value({.type = ValueType::pointer, .data = &match.captures_[operand]});
        match.captures_[operand] = cursor.mark;
        return true;
      default: return false;  // the choices, the jumps and the end, which are run's own
    }
  }
};

Match Scan::match_if(Pattern pattern, Condition condition) const { return Matcher::match(*this, pattern, condition); }

}  // namespace narrex
