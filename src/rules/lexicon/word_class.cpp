#include "rules/lexicon/word_class.h"

#include "rules/language/language.h"

namespace narrex {
namespace {

using enum WordClass;

// What stands around a root. It has a neighbouring word only on a side where it reaches the edge of its own.
struct Surroundings {
  Surroundings(Span word, Span root)
      : beginning{{word.left, root.left}},
        rest{{root.right, word.right}},
        previous{Word::before(root.left).span()},
        next{Word::after(root.right).span()} {}

  bool has_beginning() const { return holds_token(Stream::inp, beginning.span); }
  bool has_rest() const { return holds_token(Stream::inp, rest.span); }

  Spelling beginning;
  Spelling rest;
  Spelling previous;
  Spelling next;
};

}  // namespace

WordClass neighbour_word_class(Span word, Span root) {
  const Surroundings around(word, root);
  if (around.rest.in(WordTable::verb_endings)) return verb;        // using
  if (around.previous.in(WordTable::before_verb)) return verb;     // to use
  if (around.beginning.in(WordTable::verb_prefixes)) return verb;  // misuse
  if (around.rest.in(WordTable::agent_endings)) return verb;       // conductor
  if (around.previous.in(WordTable::modals) || around.previous.in(WordTable::plural_determiners)) {
    if (around.rest.is("e?s")) return nominal;  // many uses
    return around.has_rest() ? unknown : verb;  // can use
  }
  if (around.previous.in(WordTable::determiners)) return nominal;   // the use
  if (around.previous.in(WordTable::prepositions)) return nominal;  // in use
  if (around.next.in(WordTable::modals)) return nominal;            // use can
  return unknown;
}

WordClass neighbour_word_class_question(Span word, Span root) {
  const Surroundings around(word, root);
  if (around.rest.in(WordTable::verb_endings)) return verb;  // closing
  if (around.has_beginning()) {
    if (around.beginning.in(WordTable::verb_prefixes_not_adjective)) return verb;     // disclose
    return around.beginning.in(WordTable::adjective_prefixes) ? adjective : unknown;  // inappropriate
  }
  if (around.rest.is("s")) return verb;                                     // closes
  if (around.rest.is("ly")) return adjective;                               // separately
  if (around.previous.in(WordTable::determiners)) return adjective;         // a close
  if (around.previous.in(WordTable::plural_determiners)) return adjective;  // two separate
  if (around.previous.in(WordTable::before_adjective)) return adjective;    // is close
  if (around.previous.in(WordTable::modals)) {
    return Phrase::at(root.left).is(PhraseType::question) ? adjective : verb;  // do close friends...? will close
  }
  return unknown;
}

WordClass ly_est_follows(Span word, Span root) {
  if (text_after(root.right, "(ly|est)")) return adjective;  // compactly
  const Surroundings around(word, root);
  if (!around.has_rest() && around.previous.in(WordTable::before_adjective)) return adjective;  // is content
  return unknown;
}

bool agent_ending_follows(Span word, Span root) { return Surroundings(word, root).rest.in(WordTable::agent_endings); }

bool root_opener_precedes(Span word, Span root) { return in_table(WordTable::root_openers, {word.left, root.left}); }

}  // namespace narrex
