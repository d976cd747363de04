// The actions of the dictionary `tok_dict`: tokens that are rewritten, and the stress of set phrases.

#include <algorithm>

#include "data/entry_action.h"
#include "rules/language/language.h"
#include "rules/lexicon/lexicon.h"

namespace narrex {
namespace {

// Whether one blank and one of the endings, which blanks divide, stand before the position.
bool follows_ending(Mark position, std::string_view endings) {
  const Match word = text_before(position, "L+@ ");
  if (!word) return false;
  const std::string letters = Spelling{{word.mark(), word[0]}}.text();
  while (!endings.empty()) {
    const std::string_view ending = endings.substr(0, endings.find(' '));
    if (letters.ends_with(ending)) return true;
    endings.remove_prefix(std::min(ending.size() + 1, endings.size()));
  }
  return false;
}

// The command goes after the mark, not before it, for the tokeniser may be waiting at that very mark.
void insert_command(std::string_view command, Mark word_start) {
  put(Stream::inp, command, open_after(Stream::inp, word_start));
}

}  // namespace

bool dict_tok_dict(Span run) {
  const std::optional<Entry> entry = find_dict(Dictionary::tok_dict, run);
  if (!entry) return false;
  switch (entry->action<TokenAction>()) {
    case TokenAction::plain: put(Stream::inp, entry->text, run); break;
    case TokenAction::stressed_after:
      if (follows_ending(run.left, entry->text)) insert_command("`1 ", run.left);
      break;
    case TokenAction::unstressed_after:
      if (follows_ending(run.left, entry->text)) insert_command("`0 ", run.left);
      break;
  }
  return true;
}

}  // namespace narrex
