/*
 * Looks up each run of letters and digits in a word, first in the user's main dictionary and then,
 * if that fails, through dict_tok_dict.
 */
#include "rules/text/user_words.h"

#include "rules/language/language.h"
#include "rules/lexicon/lexicon.h"
#include "rules/text/text.h"
#include "runtime/dictionary/user_dictionary.h"

namespace narrex {

void lookup_user_word(Span word) {
  for (Letter first = Letter::after(word.left); first && !same_place(Stream::inp, first.left(), word.right);) {
    const Span run{first.left(), text_after(first.left(), "[LD]+").mark()};
    if (run && !lookup_user_dict(front_end.user_main_dict, run)) dict_tok_dict(run);
    // With no run here, one character is skipped, so a hyphen cannot stall the loop.
    first = Letter::after(run ? run.right : first.right());
  }
}

}  // namespace narrex
