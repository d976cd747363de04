/*
 * Finds a chunk's end by walking over function words, and hands the last chunk's phrase on until a
 * word that begins a new one is met.
 */
#include "rules/driver/chunks.h"

#include "rules/language/language.h"

namespace narrex {
namespace {

Span phrase_of_last_word(Span words, Span phrase) {
  for (const Word word : words_in(words)) {
    const Mark phrase_start = scan_left(Stream::word, word.left()).to_boundary(Stream::inton_phr).mark();
    if (phrase_start) phrase = Phrase::after(phrase_start).span();
  }
  return phrase;
}

}  // namespace

Chunk cut_chunk(Mark from, Span phrase) {
  Chunk chunk{.span = {from, {}}, .content_start = from};
  Word word = Word::after(from);
  for (; word.is_function_word(); word = word.next()) {
    const Mark phrase_end = scan_right(Stream::word, word.right()).to_boundary(Stream::inton_phr).mark();
    // A later phrase end moves the chunk's end on. With function words a, b, c and a content word
    // d, and a phrase ending after b alone, the chunk is a and b.
    if (phrase_end) chunk.span.right = phrase_end;
    if (phrase_end || !chunk.span.right) chunk.content_start = word.right();
  }
  if (!chunk.span.right) chunk.span.right = word.right();

  const Word next = Word::after(chunk.span.right);
  chunk.lookahead_end = next ? next.right() : chunk.span.right;
  chunk.phrase = phrase_of_last_word(chunk.span, phrase);
  return chunk;
}

}  // namespace narrex
