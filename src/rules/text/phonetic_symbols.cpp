// Reading a transcription in brackets: a character for each phone, with stress digits that stay in the text.

#include <vector>

#include "rules/language/language.h"
#include "rules/text/text.h"
#include "runtime/error.h"
#include "runtime/io/logical_file.h"

namespace narrex {
namespace {

bool holds_vowel_symbol(Span symbols) {
  for (const Letter symbol : letters_in(symbols)) {
    if (symbol.is_vowel() || symbol.is("cHWYRXx")) return true;
  }
  return false;
}

Letter closing_brace(Letter from) {
  while (from && !from.is("}")) from = from.next();
  return from;
}

// The characters up to and including the closing bracket, without digits, blanks and comments in braces.
std::vector<Letter> symbols_from(Mark start) {
  std::vector<Letter> symbols;
  bool braces_close = true;
  for (Letter character = Letter::after(start); character; character = character.next()) {
    if (character.is("{")) {
      const Letter close = braces_close ? closing_brace(character) : Letter();
      braces_close = !!close;
      character = close ? close : character.next();  // an open brace hides just the character after it
    } else if (!character.is(" ") && !character.is(CharacterType::digit)) {
      symbols.push_back(character);
      if (character.is("]")) break;
    }
  }
  return symbols;
}

char phone_of(const Letter& symbol) { return symbol.is("?F") ? symbol.name() : symbol->phon_form; }

bool all_are_phones(const std::vector<Letter>& symbols) {
  for (const Letter& symbol : symbols) {
    if (phone_of(symbol) != kGapSymbol) continue;
    lfile_puts(Lfile::cmdout, concat("\ninvalid symbol in SPR ", std::string(1, symbol.name())), true);
    return false;
  }
  return true;
}

}  // namespace

Mark parse_spr(Span text) {
  if (!holds_vowel_symbol(text)) return {};
  std::vector<Letter> symbols = symbols_from(text.left);
  if (symbols.empty()) return {};

  const Letter last = symbols.back();
  if (last.is("]")) symbols.pop_back();
  if (symbols.empty() || !all_are_phones(symbols)) return {};

  // Each phone reaches over what is skipped after it.
  for (std::size_t i = 0; i < symbols.size(); ++i) {
    const Mark end = i + 1 < symbols.size() ? symbols[i + 1].left() : last.right();
    put(Stream::phone, phone_of(symbols[i]), Span{symbols[i].left(), end});
  }
  if (last.is("]")) {
    erase(Stream::inp, last.span());
    erase_boundary(Stream::inp, last.left());
  }
  return last.right();
}

}  // namespace narrex
