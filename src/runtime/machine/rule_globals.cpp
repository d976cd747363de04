#include "runtime/machine/rule_globals.h"

#include "runtime/braid/braid.h"
#include "runtime/inspect/generation.h"
#include "runtime/machine/registers.h"

namespace narrex {

RuleGlobals rule_globals = [] {
  RuleGlobals globals;
  for (ValueCell& cell : globals.pointers) cell.tag = ValueCell::Tag::pointer;
  for (ValueCell& cell : globals.integers) cell.tag = ValueCell::Tag::integer;
  for (ValueCell& cell : globals.reals) cell.tag = ValueCell::Tag::real;
  for (ValueCell& cell : globals.tokens) cell.tag = ValueCell::Tag::token;
  return globals;
}();

namespace {

void reset_tokens() {
  for (ValueCell& cell : rule_globals.tokens) {
    cell.tag = ValueCell::Tag::token;
    cell.field = ValueCell::kWholeToken;
    cell.token = Token(cell.token.stream());
  }
}

void bind_ends() {
  left_end_var().pointer = vbraid_left();
  right_end_var().pointer = vbraid_right();
}

}  // namespace

bool rule_init() {
  machine.context = {};
  generation_settings = {};  // clears the set flags, which are whether the settings hold values
  const bool made = vbraid_init();
  bind_ends();
  reset_tokens();
  return made;
}

void rule_reset_globals() {
  for (ValueCell& cell : rule_globals.pointers) cell.pointer = {};
  reset_tokens();
  for (ValueCell& cell : rule_globals.integers) cell.integer = 0;
  for (ValueCell& cell : rule_globals.reals) cell.real = 0;
}

}  // namespace narrex
