// The rule program's global variables that are cells, and the state in which the rule engine starts.
#pragma once

#include <array>

#include "runtime/machine/value_cell.h"

namespace narrex {

struct RuleGlobals {
  std::array<ValueCell, 98> pointers;
  std::array<ValueCell, 150> integers;
  std::array<ValueCell, 41> reals;
  std::array<ValueCell, 57> tokens;  // each of the stream that its token has
};
extern RuleGlobals rule_globals;

// The pointer variables that stand for the ends of the braid.
inline ValueCell& left_end_var() { return rule_globals.pointers[0]; }
inline ValueCell& right_end_var() { return rule_globals.pointers[1]; }

// No context streams, the braid made anew with the end variables bound to it, and every token variable an empty token
// of its stream with no field selected. False when the braid could not be made.
bool rule_init();

// Every variable unset, empty or zero; the tags stay.
void rule_reset_globals();

}  // namespace narrex
