// The text front end: it turns the characters that the host has sent into words, phrases and sentences. The text is
// rewritten in place, until all that is to be spoken stands in letters; whatever else stays in it belongs to no word.
#pragma once

#include "runtime/braid/sync_mark.h"
#include "runtime/dictionary/user_dictionary.h"

namespace narrex {

// What lasts from one call of the tokeniser to the next.
struct FrontEnd {
  int user_main_dict = kNoUserDict;

  // What the tokeniser tells the sentence loop.
  bool words_ready = false;  // the text just passed holds words to make
  bool sentence_ready = false;

  WordToken word_var{};           // the next word's token
  bool slash_seen = false;        // a slash has been spoken, and the word for it is not made yet
  bool word_after_slash = false;  // the next word is stressed, whatever it is: and/or

  PhraseToken phr_var{};  // the current phrase's token
  Mark phr_start;
  Mark accent_start;          // the start of the word whose default accent is pending; `phr_start` if there is none
  bool accent_fixed = false;  // the text has placed the phrase's main accent, so the words after it have none
  bool content_word_seen = false;
};
inline FrontEnd front_end;

// ---- For the sentence loop

void reset_sentence_flags();

// Takes one unit of the text, such as a word, a number, a command or a mark, and returns where the next one begins.
// Unless the text ends with the word that `from` lies in, the word after it must have been read.
Mark tokenize_text(Mark from);

// Makes a word of each run of letters in a stretch that the tokeniser has passed, or one word of its phonetic input.
void make_words(Span text);

// Ends the sentence at a period that the engine has added to the text.
void terminate_sentence(Span period);

// ---- Words

// A word's two ends are boundaries of all these.
inline constexpr StreamSet kWordFrame =
    StreamSet{Stream::word, Stream::klatt, Stream::morph, Stream::syllable, Stream::phone, Stream::Ms} |
    kParameterTracks;

// Once the word has its token: gives the word before it a pitch accent, if this one can take the next.
void default_accents(Span word);

// Makes `word_var` the token of the next word.
void prepare_word_var();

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
