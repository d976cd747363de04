// The actions of the dictionary `char_name`: which of its names a character gets, and when "a" and "I" are words.

#include "data/entry_action.h"
#include "rules/driver/state.h"
#include "rules/language/language.h"
#include "rules/lexicon/lexicon.h"
#include "rules/text/text.h"

namespace narrex {
namespace {

bool spelling_by_name() { return settings.spell_letters || settings.spell_all; }

// The article stands free, with words around it: "a dog", "(a dog)", but not "a", "plan a." or "4a".
bool a_is_article(Letter a) {
  const bool opens = a.prev().is(CharacterType::punct) || !text_before(a.left(), "L.*?");
  const bool closes = a.next().is(CharacterType::punct) || !text_after(a.right(), ".*?L");
  if (opens && closes) return false;
  if (text_after(a.right(), "[^VCG ]")) return false;
  return !a.prev() || a.prev().is(" \"'([");
}

bool i_is_pronoun(Letter i) {
  const bool opens = same_place(Stream::inp, progress.sent_start, i.left()) || i.prev().is(" \"(`");
  return opens && word_end_follows(i.right());
}

// A letter's first text is its name, and the second its word in the radio alphabet.
std::optional<std::string_view> spoken_name(const Entry& entry, Letter character, bool symbol_in_number) {
  const std::string_view letter_name = settings.radio_spell ? entry.second_text : entry.text;
  switch (entry.action<CharacterAction>()) {
    case CharacterAction::plain: return entry.text;
    case CharacterAction::ampersand:
      return character.prev().is(" ") && character.next().is(" ") ? entry.text : entry.second_text;
    case CharacterAction::asterisk: return symbol_in_number ? entry.text : entry.second_text;
    case CharacterAction::letter: return letter_name;
    case CharacterAction::letter_a:
      if (spelling_by_name()) return entry.text;
      if (settings.radio_spell || !a_is_article(character)) return letter_name;
      break;
    case CharacterAction::capital_i:
      if (spelling_by_name()) return entry.text;
      if (!i_is_pronoun(character)) return letter_name;
      break;
  }
  return std::nullopt;
}

}  // namespace

bool dict_char_name(Span character, bool symbol_in_number) {
  const std::optional<Entry> entry = find_dict(Dictionary::char_name, character);
  const Letter written = Letter::after(character.left);
  if (!entry || (settings.spell_all && !written.is_any(CharacterType::letter, CharacterType::digit))) return false;

  front_end.words_ready = true;
  const std::optional<std::string_view> name = spoken_name(*entry, written, symbol_in_number);
  if (name) put(Stream::inp, *name, character);
  return name.has_value();
}

}  // namespace narrex
