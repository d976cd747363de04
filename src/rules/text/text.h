// The text front end: it turns the characters that the host has sent into words, phrases and sentences.
#pragma once

#include "runtime/braid/sync_mark.h"
#include "runtime/dictionary/user_dictionary.h"

namespace narrex {

// TODO(text): the tests of numbers and commands wait for the tokeniser, at the tip of the branch `numbers`.

// What lasts from one call of the tokeniser to the next.
struct FrontEnd {
  int user_main_dict = kNoUserDict;

  // What the tokeniser tells the sentence loop.
  bool words_ready = false;  // the text just passed holds words to make
  bool need_word = false;    // another word must be read before it goes on
  int words_to_skip = 0;     // words that a replacement has brought in, and that count as read

  bool slash_seen = false;  // a slash has been spoken, and the word for it is not made yet
  WordToken word_var{};     // the next word's token
  PhraseToken phr_var{};    // the current phrase's token
  Mark accent_start;        // the start of the word whose default accent is pending
};
inline FrontEnd front_end;

// Whether a word can end here: before a blank, punctuation, a closing quote or bracket, a hyphen or a slash.
bool word_end_follows(Mark position);

// Whether the word before the one that starts here keeps a unit plural after "one": twenty one feet.
bool prev_word_in_table47(Mark word_start);

// Gives the phonetic symbols from `text.left` to the next "]" their phones, removes that bracket and returns the mark
// after it. Unset, with nothing changed, when `text` holds no vowel or a character is no phone, which is reported.
Mark parse_spr(Span text);

// Replaces each character by its name.
void name_chars_in_span(Span span);

// The same from `start` to the next blank, or to the punctuation that ends the word. Returns that end.
Mark name_chars_to_word_end(Mark start);

}  // namespace narrex
