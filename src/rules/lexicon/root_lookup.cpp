// Looking a stem up among the user's roots, the built-in roots and the proper names.

#include "rules/lexicon/entries.h"
#include "rules/lexicon/morphology.h"
#include "rules/text/text.h"

namespace narrex {
namespace {

// Said in place of a translation that is no transcription.
constexpr std::string_view kDictionaryError = "[1dIk0SX2nEr0i2Er0R]";

// The closing bracket must not be hidden by a comment in braces, or the words that follow would be read as symbols.
constexpr Pattern kTranscription = R"(\[D*@([^\{\]]|\{[^\}]*\})*\])";

// Gives a root whose letters are a transcription in brackets the phones of it.
bool read_transcription(Span root) {
  const Match symbols = within_morph(root).starts_with(kTranscription);
  if (!symbols) return false;
  if (symbols.mark() != root.right) erase(Stream::inp, Span{symbols.mark(), root.right});
  if (!parse_spr({symbols[0], root.right})) return false;
  // The first phone reaches back over the bracket and the stress digit.
  erase_boundary(Stream::phone, Phone::after(root.left).left());
  return true;
}

bool lookup_user_root(WordAnalysis& analysis, Span letters) {
  const int dictionary = lexicon_state.user_root_dict;
  if (dictionary == kNoUserDict || !lookup_user_dict(dictionary, letters)) return false;
  put(MorphType::root, letters);
  erase(Stream::phone, letters);
  if (!read_transcription(letters)) {
    put(Stream::inp, kDictionaryError, letters);
    read_transcription(letters);
  }
  analysis.phones_given = true;
  return true;
}

}  // namespace

bool is_user_root(Span root) { return Letter::after(root.left).is("["); }

bool lookup_root(WordAnalysis& analysis, Span letters) {
  if (is_user_root(letters)) return true;  // found before; its letters are no spelling any more

  const bool known = lookup_user_root(analysis, letters) || dict_roots1(analysis, letters) ||
                     dict_roots2(analysis, letters) || dict_pnames(analysis, letters);
  if (!known) return false;
  mark_root(analysis, letters);
  analysis.dict_root = true;
  return true;
}

}  // namespace narrex
