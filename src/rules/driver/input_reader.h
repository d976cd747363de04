// Reading the host's text into `inp`, a word at a time, and keeping track of how far the tokeniser has taken it.
//
// A word here is whatever stands between blanks. A backslash makes the next character literal, and "^" ends the text.
#pragma once

#include "runtime/braid/sync_mark.h"

namespace narrex {

struct Reader {
  Mark read_pos;         // where the tokeniser goes on
  Mark read_word_start;  // of the word read last; unset once the tokeniser has passed it
  bool end_of_input = false;
  int blanks_pending = 0;  // ended the word read last, or the text of the last call, and are not in the text yet

  bool dict_mode = false;          // words are going to be spelled, so the dictionaries must leave them as they are
  bool mode_command_last = false;  // the word read last has set that, and the tokeniser has yet to obey it
};
inline Reader reader;

// Adds the next word to the text, after one blank or, where there were several, two. Blanks that end a text count
// before the first word of the next, so that a text cut at its blanks reads as one.
void next_word();

// Adds a character of the engine's own.
Span append_character(char symbol);

// Whether the tokeniser has come to the word read last.
bool at_last_word();

void advance_read_pos(Mark to);

// Empties the braid of all but the text after `output_pos`, which the tokeniser then takes from its start.
void keep_unspoken_text();

// Reads what is left of the host's text, and drops it.
void drain_input();

}  // namespace narrex
