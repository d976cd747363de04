// Words on the braid without the front end, which would spell out or rewrite the odd ones that these tests need.
#pragma once

#include "rules/language/language.h"
#include "support/braid_text.h"

namespace narrex::test {

// A fresh braid with a numbered word over each run of characters between blanks.
inline std::vector<Span> braid_of_words(const std::string& text) {
  const std::string padded = " " + text + " ";
  const std::vector<Mark> marks = braid_of(padded);
  std::vector<Span> words;
  for (std::size_t start = 1; start < padded.size(); start = padded.find(' ', start) + 1) {
    const Span word{marks[start], marks[padded.find(' ', start)]};
    words.push_back(word);
    if (const Letter first = Letter::after(word.left); first.is(Letcase::upper)) {
      set(Letcase::upper, put(Stream::inp, first->text_form, first.span()));
    }
    put(word_token(static_cast<int>(words.size())), word);
    for (const Mark end : {word.left, word.right}) project({Stream::morph, Stream::syllable, Stream::phone}, end);
  }
  return words;
}

}  // namespace narrex::test
