// Writing rule variables. While the trail flag is set, each write first records the variable's present value, which
// backtracking puts back. A variable of a kind that the write cannot take unwinds the rule program.
#pragma once

#include "runtime/machine/value.h"

namespace narrex {

// Pops the value stack into the variable, in its type, and ends its selection.
void pop_var(ValueCell& cell);

// A pointer takes no mark from a number: it is unset. A token variable takes the number into its selected field.
void var_set_int(ValueCell& cell, std::int16_t constant);

// Only into a real.
void var_set_double(ValueCell& cell, double constant);

// `dest` := `src` in the type of `dest`; both end their selections.
void var_assign(ValueCell& dest, ValueCell& src);

// Before a rule writes the variable itself.
void var_touch(ValueCell& cell);

inline ValueCell& var_release_2(ValueCell& cell) { return var_release(cell); }
inline ValueCell& var_release_3(ValueCell& cell) { return var_release(cell); }

// A token variable becomes a new token of its stream with that name, its other fields the defaults and what the name
// implies. Where the stream's names are numbers, as a voice's are, the byte is the number.
void tokvar_set_s(ValueCell& variable, std::uint8_t name);
void tokvar_set_i(ValueCell& variable, std::int16_t name);
inline void tokvar_set_s_va(ValueCell& variable, std::uint8_t name) { tokvar_set_s(variable, name); }
inline void tokvar_set_i_va(ValueCell& variable, std::int16_t name) { tokvar_set_i(variable, name); }

// The same with the name in the cell's value, which is converted to the type of the stream's name. A whole token is
// taken as it is, and only one of the variable's own stream.
void tokvar_set_v(ValueCell& variable, ValueCell& name);

// Copies the token to the left of the cursor, past any marks, whichever way the scan goes; false when there is none.
// A variable takes only a token of its own stream, so one of another stream than the cursor's finds none.
bool tokvar_get_left(const ScanCursor& cursor, ValueCell& variable);
inline bool tokvar_get_left(ValueCell& variable) { return tokvar_get_left(machine.cursor, variable); }

}  // namespace narrex
