/*
 * Changes rule variables so that backtracking can undo it. A write records the cell's present
 * value, then stores the new one, mostly through value_assign, which converts to the type of the
 * destination. What is recorded depends on the field selected at that moment, so the point at
 * which a selection ends matters as much as the write.
 */
#include "runtime/machine/variables.h"

#include <cstring>

#include "runtime/error.h"
#include "runtime/machine/backtracking.h"
#include "runtime/machine/value_stack.h"

namespace narrex {
namespace {

// Before a write: while trailing, backtracking will put back what var_ref gives of the cell now.
void record(ValueCell& cell) {
  if (machine.trail) var_trail(cell);
}

// The stream of a token variable. Any other variable has no token to write, and unwinds the rule program rather than
// be written over.
Stream token_stream_of(const ValueCell& variable) {
  if (variable.tag != ValueCell::Tag::token) rule_abort();
  return variable.token.stream();
}

// A whole token variable made anew from a name.
void renew(ValueCell& variable, const TypedRef& name) {
  const Stream stream = token_stream_of(variable);
  // The selection ends before the recording because the whole token is replaced; with a field
  // still selected, backtracking would put back that field alone.
  record(var_release(variable));
  variable.token = token_named_by(stream, name);
}

}  // namespace

void pop_var(ValueCell& cell) {
  const TypedRef value = value_stack_pop();
  // Recording and assignment both need the selection, so it ends last.
  record(cell);
  value_assign(var_ref(cell), value);
  var_release(cell);
}

void var_set_int(ValueCell& cell, std::int16_t constant) {
  record(cell);
  ValueSlot number = int_slot(constant);
  switch (cell.tag) {
    case ValueCell::Tag::pointer: cell.pointer = Mark(); break;
    case ValueCell::Tag::integer: cell.integer = constant; break;
    case ValueCell::Tag::real:
    case ValueCell::Tag::token: value_assign(var_ref(cell), number.ref()); break;
    default: rule_abort();
  }
  var_release(cell);
}

void var_set_double(ValueCell& cell, double constant) {
  if (cell.tag != ValueCell::Tag::real) rule_abort();
  record(cell);
  cell.real = constant;
}

void var_assign(ValueCell& dest, ValueCell& src) {
  record(dest);
  value_assign(var_ref(dest), var_ref(src));
  var_release(dest);
  var_release(src);
}

void var_touch(ValueCell& cell) {
  record(cell);
  var_release(cell);
}

void tokvar_set_s(ValueCell& variable, std::uint8_t name) {
  // Asking for the stream first also unwinds on a variable that is no token, before a field type
  // is looked up.
  const bool numbered = field_type(token_stream_of(variable), kNameField) != ValueType::enumerated;
  ValueSlot value = numbered ? int_slot(name) : enum_slot(name);
  renew(variable, value.ref());
}

void tokvar_set_i(ValueCell& variable, std::int16_t name) {
  ValueSlot number = int_slot(name);
  renew(variable, number.ref());
}

void tokvar_set_v(ValueCell& variable, ValueCell& name) {
  ValueSlot value;
  // The copy is taken before anything is written, so the name may come from a field of the very
  // variable that is being renewed.
  value.hold(var_ref(name));
  var_release(name);
  if (!is_token_type(value.type)) return renew(variable, value.ref());
  // Called for its check alone: a variable that is no token unwinds here, before anything is
  // recorded.
  token_stream_of(variable);
  record(var_release(variable));
  value_assign(var_ref(variable), value.ref());
}

bool tokvar_get_left(const ScanCursor& cursor, ValueCell& variable) {
  const Stream stream = cursor.stream;
  if (token_stream_of(variable) != stream) return false;
  SyncMark* const holder = vnext_token_mark({cursor.mark, stream, Direction::left});
  if (!holder) return false;
  // Nothing is recorded or released until a token has been found, so a false return leaves the
  // variable and its selection as they were.
  record(var_release(variable));
  std::memcpy(variable.token.bytes().data(), holder->token(stream), token_size(stream));
  return true;
}

}  // namespace narrex
