// Guesses at the part of speech of a homograph, from the rest of its word and from the words on either side:
// "the use" and "to use", "closely" and "closed". `root` is the part of `word` that a dictionary has just found.
#pragma once

#include "runtime/braid/sync_mark.h"

namespace narrex {

enum class WordClass : std::uint8_t {
  unknown,
  nominal,  // a noun, or a word before one
  verb,
  adjective,
};

// Nominal or verb.
WordClass neighbour_word_class(Span word, Span root);

// Verb or adjective.
WordClass neighbour_word_class_question(Span word, Span root);

// Adjective or not.
WordClass ly_est_follows(Span word, Span root);

// Whether the rest of the word makes an agent noun of the root, which is read as a verb: separator.
bool agent_ending_follows(Span word, Span root);

// Whether what the word has before the root is one of the root openers.
bool root_opener_precedes(Span word, Span root);

}  // namespace narrex
