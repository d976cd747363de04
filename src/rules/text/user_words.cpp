#include "rules/text/user_words.h"

#include "rules/language/language.h"
#include "rules/lexicon/lexicon.h"
#include "rules/text/text.h"
#include "runtime/dictionary/user_dictionary.h"

namespace narrex {
namespace {

int count_words(Span text) {
  int words = 0;
  bool in_word = false;
  for (const Letter character : letters_in(text)) {
    if (!in_word && !character.is(" ")) ++words;
    in_word = !character.is(" ");
  }
  return words;
}

}  // namespace

void lookup_user_word(Span word) {
  int translated_words = 0;
  for (Letter first = Letter::after(word.left); first && !same_place(Stream::inp, first.left(), word.right);) {
    const Span run{first.left(), text_after(first.left(), "[LD]+").mark()};
    if (run && lookup_user_dict(front_end.user_main_dict, run)) {
      translated_words += count_words(run);
      front_end.words_to_skip += translated_words - 1;
    } else if (run) {
      dict_tok_dict(run);
    }
    first = Letter::after(run ? run.right : first.right());
  }
}

}  // namespace narrex
