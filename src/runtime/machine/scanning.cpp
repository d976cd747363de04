/*
 * Walks a scan cursor over the braid and matches token names against packed lists. The generators
 * step with vstep_sync until their condition holds, and only then push a retry point and set
 * context flags or the new stream, so a walk that fails leaves no retry point of its own. The
 * matchers decode their whole list into value slots and then pass one token for each slot.
 * Functions without a cursor parameter share machine.cursor and machine.context, so a vscan_start
 * form has to place that cursor first.
 */
#include "runtime/machine/scanning.h"

#include <cstring>
#include <vector>

#include "runtime/braid/braid.h"
#include "runtime/machine/backtracking.h"
#include "runtime/machine/token_list.h"
#include "runtime/machine/value.h"

namespace narrex {
namespace {

// Whether the name of the token at `data` equals the value. An enumerated name is the same byte; any other is compared
// in the value's type. The comparison only reads through its references.
bool has_name(const std::byte* data, Stream stream, ValueSlot& value) {
  const TypedRef name = field_ref(stream, const_cast<std::byte*>(data), kNameField);
  if (value.type == ValueType::enumerated && name.type == ValueType::enumerated) {
    return value_number(name) == value_number(value.ref());
  }
  return value_compare(value.ref(), name) == Comparison::equal;
}

// One token for each value, in order, and the marks between them. The mark before a token is context-checked before
// the name is compared rather than after: the outcome is the same, but a name that differs no longer keeps the flags.
bool match_names(Stream stream, std::vector<ValueSlot>& values) {
  for (ValueSlot& value : values) {
    const auto named = [&](const std::byte* data) { return has_name(data, stream, value); };
    // Nothing is rewound on failure: when the third value does not match, the cursor has already
    // passed two tokens, and putting it back is left to backtracking.
    if (!vstep_token(machine.cursor, machine.context, named)) return false;
  }
  return true;
}

bool match_list(Stream stream, ListType list, ValueType type, std::span<const std::uint8_t> bytes) {
  std::vector<ValueSlot> values;
  // The list is decoded to its end before the cursor moves, so one that the decoder refuses fails
  // with the cursor untouched.
  return decode_token_list(list, bytes, [&](double value) { values.push_back(slot_of(type, value)); }) &&
         match_names(stream, values);
}

}  // namespace

void scan_cursor_reset() { machine.cursor = {}; }

bool vscan_switch(ScanCursor& cursor, ContextStreams& context, Label label, Stream stream) {
  while (!cursor.mark.in(stream)) {
    if (!vstep_sync(cursor, context)) return false;
  }
  // Pushed before cursor.stream changes: the retry point has to hold the cursor in its old stream,
  // since the search for a later mark goes on along that one.
  push_retry(label, cursor);
  context.flags |= stream;
  cursor.stream = stream;
  return true;
}

bool vscan_sync_all(ScanCursor& cursor, ContextStreams& context, Label label, StreamSet streams) {
  while (!cursor.mark.in(streams)) {
    if (!vstep_sync(cursor, context)) return false;
  }
  push_retry(label, cursor);
  context.flags |= streams;
  return true;
}

bool vscan_marked(Label label, StreamSet streams) {
  ScanCursor& cursor = machine.cursor;
  // Context streams are not asked for a mark bit. Given streams A and B with B a context stream,
  // only A's bit is wanted, yet the flags of both are set below.
  const StreamSet wanted = (streams.empty() ? kAllStreams - cursor.stream : streams) - machine.context.streams;
  while (!cursor.mark || !cursor.mark.node()->marked.contains(wanted)) {
    if (!vstep_sync()) return false;
  }
  push_retry(label, cursor);
  if (streams.empty()) {
    // Set after the push, so the cursor in the retry point keeps the first_step that it had.
    cursor.first_step = true;
  } else {
    machine.context.flags |= streams;
  }
  return true;
}

bool vscan_to_time(Label label) {
  // The test runs on a copy, so whatever it evaluates stays out of machine.left.
  if (TimeValue on_a_mark = machine.left; !vtstmove_tv(on_a_mark, Direction::left)) return false;
  const auto follow_cursor = [] {
    machine.right.resolve(machine.cursor.mark);
    machine.right.real_offset = 0;
  };
  follow_cursor();
  while (true) {
    const std::optional<bool> same = vcomp_pta(machine.left, machine.right);
    // No value means that the two times cannot be compared, which ends the scan; false only means
    // to walk on. The right pointer then stays at the last mark reached.
    if (!same) return false;
    if (*same) break;
    if (!vstep_sync()) return false;
    follow_cursor();
  }
  push_retry(label, machine.cursor);
  machine.context.flags |= machine.left.stream;
  return true;
}

void vbind_ptr(Label label, ValueCell& pointer) {
  // The old mark has to be trailed before the next line overwrites it.
  if (machine.trail) var_trail(pointer);
  pointer.pointer = machine.cursor.mark;
  push_retry(label, machine.cursor);
}

bool vscan_to_left(ScanCursor& cursor, ContextStreams& context, TimeValue& goal) {
  if (!goal.resolved()) veval_tv(goal);
  // Marks are compared by identity, not by time, so another mark at the same time does not end the
  // walk.
  while (cursor.mark != goal.mark) {
    if (!vstep_sync(cursor, context)) return false;
  }
  return true;
}

bool vscan_at_ptr(ValueCell& pointer) {
  const ScanCursor& cursor = machine.cursor;
  const Mark at = pointer.pointer;
  // From the variable's mark back toward the cursor, over marks only.
  const auto reaches_cursor = [&](Direction side) {
    for (Mark mark = at.adjacent(cursor.stream, side); mark; mark = mark.adjacent(cursor.stream, side)) {
      if (mark == cursor.mark) return true;
    }
    return false;
  };
  // Example: the cursor moves left and stands on mark 3, the variable on mark 5. The walk from 5
  // goes over 4 to 3, and the variable becomes 3. Had the cursor been moving right, the result
  // would be true as well, but the variable would stay at 5.
  for (const Direction side : {Direction::left, Direction::right}) {
    const bool beyond = side == Direction::left ? vsync_left_of(cursor.mark, at) : vsync_left_of(at, cursor.mark);
    if (!beyond) continue;
    if (!reaches_cursor(side)) return false;
    if (cursor.direction == side) pointer.pointer = cursor.mark;
    return true;
  }
  // Neither mark is left of the other here, so only the very same mark counts.
  return cursor.mark == at;
}

bool vmatch_names(Stream stream, std::span<const std::uint8_t> names) {
  return match_list(stream, ListType::enumerated, ValueType::enumerated, names);
}

bool vmatch_ints(Stream stream, std::span<const std::uint8_t> bytes) {
  return match_list(stream, ListType::integers, ValueType::integer, bytes);
}

bool vmatch_enum16(Stream stream, std::span<const std::uint8_t> bytes) {
  return match_list(stream, ListType::enum16, ValueType::enum16, bytes);
}

bool vmatch_floats(Stream stream, std::span<const std::uint8_t> bytes) {
  return match_list(stream, ListType::reals, ValueType::real, bytes);
}

bool vmatch_typed(Stream stream, std::span<const std::uint8_t> list) {
  if (list.empty()) return vscan_past_token(true);
  // Taken after the test for an empty list, because subspan(1) and front() need at least one byte.
  const std::span<const std::uint8_t> values = list.subspan(1);
  switch (list.front()) {
    case static_cast<std::uint8_t>(ListType::enumerated): return vmatch_names(stream, values);
    case static_cast<std::uint8_t>(ListType::enum16): return vmatch_enum16(stream, values);
    case static_cast<std::uint8_t>(ListType::integers): return vmatch_ints(stream, values);
    case static_cast<std::uint8_t>(ListType::reals): return vmatch_floats(stream, values);
    default: return false;
  }
}

}  // namespace narrex
