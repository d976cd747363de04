// The entries of dictionaries/words.txt.

#include "data/entry_action.h"
#include "rules/language/language.h"
#include "rules/lexicon/entries.h"
#include "rules/lexicon/entry_phones.h"

namespace narrex {

// Returns false with nothing written when the letters have no entry. The entry's own text serves
// just the default case.
bool dict_words(WordAnalysis& analysis, Span letters) {
  const auto entry = find_dict(Dictionary::words, letters);
  if (!entry) return false;

  switch (entry->action<WordAction>()) {
    case WordAction::have: put_entry_phones(to_follows(analysis.word.right) ? "hAf" : "hAv", letters); break;
    case WordAction::used: put_entry_phones(to_follows(letters.right) ? "yust" : "yuzd", letters); break;
    case WordAction::supposed:
      // The phones are spread to the end of the word, and each string brings its own ending: t
      // before "to", Xd elsewhere.
      put_entry_phones(to_follows(letters.right) ? "sxpost" : "sxpozXd", {letters.left, analysis.word.right});
      break;
    case WordAction::you:
      if (const Match contraction = text_after(letters.right, " 've")) {
        // The word must grow first, since the phones' span runs to its right edge.
        analysis.word.right = contraction.mark();
        put_entry_phones("yuv", {letters.left, analysis.word.right});
      } else {
        put_entry_phones("yu", letters);
      }
      break;
    default: put_entry_phones(entry->text, letters);
  }
  return true;
}

}  // namespace narrex
