// The timing of a sentence on one line: each phone with its ms, and in parentheses the transitions between them.
//
//   [0x1hEd].    x 49 h 90 E 173 (32) d 60 (130)
#pragma once

#include <string>

#include "rules/language/language.h"
#include "runtime/error.h"
#include "support/engine.h"

namespace narrex::test {

// Of the braid as it stands, without the pause that ends it.
inline std::string show_durations() {
  std::string text;
  Mark previous_end = left_end();
  for (const Phone phone : phones_in({left_end(), right_end()})) {
    const int between = duration({previous_end, phone.left()});
    if (between != 0) text += phone.is(Ghost::h) ? concat(" h ", between) : concat(" (", between, ")");
    if (phone.next()) text += concat(" ", std::string(1, phone.name()), " ", duration(phone.span()));
    previous_end = phone.right();
  }
  return text.empty() ? text : text.substr(1);
}

// Of the first sentence of the text.
inline std::string durations_of(std::string_view text) {
  run_until(Stage::intonation, text);
  return show_durations();
}

}  // namespace narrex::test
