// The entries of dictionaries/funct_words.txt, functwords.txt and freqwords.txt.

#include "data/entry_action.h"
#include "rules/driver/state.h"
#include "rules/language/language.h"
#include "rules/lexicon/entries.h"
#include "rules/lexicon/entry_phones.h"
#include "rules/pronunciation/pronunciation.h"
#include "rules/text/text.h"

namespace narrex {
namespace {

// May and Will.
bool looks_like_a_name(Span word) {
  // A capital at the start of a sentence proves nothing, so only one further on, as in "in May",
  // counts as a name.
  return Letter::after(word.left).is(Letcase::upper) && !same_place(Stream::inp, progress.sent_start, word.left);
}

// The nucleus of the second syllable of "didn't".
void make_n_syllabic(Span syllable) {
  // The n stays an n and gains the classes of a vowel. This has to come before `mark_nuclei`,
  // which both dictionaries below call once the phones are in place.
  for (const Phone p : phones_in(syllable)) {
    if (!p.is("n")) continue;
    set(PhoneClass::vow, p.span());
    set(Sonority::son, p.span());
  }
}

void put_syllable(int stress, std::string_view phones, Span span) {
  put_entry_phones(phones, span);
  put(Stream::syllable, stress, span);
}

// "0bx1kHz". Returns the second syllable.
Span stress_two_syllables(std::string_view written, Span word) {
  // The last digit begins the second syllable: in "0bx1kHz" it is at index 3, which gives "0bx"
  // and "1kHz". Both halves must start with a stress digit, since `front()` and `substr(1)` below
  // rely on it.
  const std::string_view second = written.substr(written.find_last_of("01"));
  const std::string_view first = written.substr(0, written.size() - second.size());

  put_entry_phones(first.substr(1), word);
  // The first syllable's phones cover the whole word before room for the second is opened at its
  // right end. The left mark of that room then divides the two syllables.
  const Span rest = open_before(Stream::phone, word.right);
  put_entry_phones(second.substr(1), rest);
  put(Stream::syllable, first.front() - '0', {word.left, rest.left});
  put(Stream::syllable, second.front() - '0', rest);
  return rest;
}

void put_phones_and_syllables(const Entry& entry, Span word) {
  switch (entry.action<WordAction>()) {
    case WordAction::have: return put_syllable(kPrimary, to_follows(word.right) ? "hAf" : "hAv", word);
    case WordAction::used: return put_syllable(kPrimary, to_follows(word.right) ? "yust" : "yuzd", word);
    case WordAction::syllabic_n: return make_n_syllabic(stress_two_syllables(entry.text, word));
    // Here `not_a_name` is pronounced like any plain entry: a leading digit means two syllables
    // with a stress each, and text without one is a single syllable with primary stress.
    default:
      if (entry.text.starts_with('0') || entry.text.starts_with('1')) {
        stress_two_syllables(entry.text, word);
      } else {
        put_syllable(kPrimary, entry.text, word);
      }
  }
}

// The word token is made before its stress level is settled, so it keeps the level that a command gave it, or none.
void insert_freqword_tokens(Span word) {
  put(settings.cur_voice, word);
  put(Stream::DI, settings.di_value, word);
  put(front_end.word_var, word);
  mark_nuclei(word);
  if (!front_end.accent_fixed) {
    // A level of -1 is one not yet given, and becomes 1; a level already set stays.
    if (front_end.word_var.stress_level == -1) front_end.word_var.stress_level = 1;
    front_end.content_word_seen = true;
  }
  default_accents(word);
  prepare_word_var();
}

}  // namespace

std::optional<int> dict_funct_words(Span letters) {
  const auto entry = find_dict(Dictionary::funct_words, letters);
  if (!entry) return std::nullopt;
  if (entry->action<FunctionWordAction>() == FunctionWordAction::not_a_name && looks_like_a_name(letters)) {
    return std::nullopt;
  }
  return entry->ms;
}

bool dict_functwords(Span word) {
  const auto entry = find_dict(Dictionary::functwords, word);
  if (!entry || (entry->action<WordAction>() == WordAction::not_a_name && looks_like_a_name(word))) return false;

  put_phones_and_syllables(*entry, word);
  mark_nuclei(word);
  stress_phones(word);
  return true;
}

// Unlike `dict_functwords`, this makes no test for names, so a capital within a sentence does not
// refuse the entry.
bool dict_freqwords(Span word) {
  const auto entry = find_dict(Dictionary::freqwords, word);
  if (!entry) return false;

  put_phones_and_syllables(*entry, word);
  insert_freqword_tokens(word);
  project(kWordFrame, word.left);
  project(kWordFrame, word.right);
  return true;
}

}  // namespace narrex
