// The entries of dictionaries/multi_stress.txt, except_stress.txt and gram_category.txt.

#include "data/entry_action.h"
#include "rules/language/language.h"
#include "rules/lexicon/lexicon.h"
#include "rules/lexicon/word_class.h"
#include "rules/pronunciation/pronunciation.h"

namespace narrex {
namespace {

// The syllables of a root that entries name.
struct RootSyllables {
  explicit RootSyllables(Span letters)
      : root(letters),
        first(nth_syllable(1, root).span()),
        second(nth_syllable(2, root).span()),
        last(vowel_syllable_bounds(root.right)) {}

  // Where the word is too short for these, the last stands in.
  Syllable penult() const { return or_last(last.prev_in(Stream::word)); }
  // In a word of two syllables this gives the last syllable, not the first, since or_last replaces
  // a missing syllable by the last one.
  Syllable antepenult() const { return or_last(last.prev_in(Stream::word).prev_in(Stream::word)); }
  Syllable or_last(Syllable syllable) const { return syllable ? syllable : last; }

  void stress_first(int stress) const { put(Stream::syllable, stress, if_room(first)); }
  void stress_second(int stress) const { put(Stream::syllable, stress, if_room(second)); }

  void stress_first_syllables(int first_stress, int second_stress) const {
    stress_first(first_stress);
    stress_second(second_stress);
  }

  Span root;
  // These two are plain spans rather than syllables, so that dict_except_stress can overwrite them
  // with the places an entry names.
  Span first;
  Span second;
  Syllable last;  // that of the root's last vowel
};

// The readings of a homograph.

void on_first(const RootSyllables& root) { root.stress_first(kPrimary); }                        // a record
void on_second(const RootSyllables& root) { root.stress_second(kPrimary); }                      // to record
void on_both(const RootSyllables& root) { root.stress_first_syllables(kPrimary, kSecondary); }   // an import
void full_ending(const RootSyllables& root) { place_stress(kSecondary, root.last, root.root); }  // to estimate

// An estimate.
void reduce_e_and_stress(const RootSyllables& root) {
  // The root's last phone is skipped to reach the vowel: where the phones end in [et], the e
  // becomes X. With another vowel the phones stay as they are, but the stress is still taken away.
  const Phone vowel = Phone::before(root.root.right).prev();
  if (vowel.is("e")) put(Stream::phone, 'X', vowel.span());
  place_stress(kUnstressed, root.last, root.root);
}

// Overwrites the root's last phone, so the voicing of the final consonant can follow the word
// class while the rest of the root's phones stay.
void end_in(char phone, Span root) { put(Stream::phone, phone, if_room(Phone::before(root.right).span())); }

using Reading = void (*)(const RootSyllables& root);

// Besides choosing, the cases for abuse, refuse and diffuse already rewrite the root's last phone,
// so a call is not free of effects. Where the neighbours settle nothing, each case falls to its
// own default: like_record to the first syllable, like_permit to the second.
Reading choose_reading(StressShift shift, Span word, Span root) {
  const WordClass noun_or_verb = neighbour_word_class(word, root);
  const WordClass adjective_or_verb = neighbour_word_class_question(word, root);
  const bool noun = noun_or_verb == WordClass::nominal;
  const bool verb = noun_or_verb == WordClass::verb;
  const bool adjective = adjective_or_verb == WordClass::adjective;

  switch (shift) {
    case StressShift::like_import: return verb ? on_second : on_both;
    case StressShift::like_record: return verb ? on_second : on_first;
    case StressShift::like_permit: return noun ? on_both : on_second;
    case StressShift::like_content: return ly_est_follows(word, root) == WordClass::adjective ? on_second : on_both;
    // The two questions are asked separately and may disagree. Where one answers verb and the
    // other adjective, the adjective wins and the stress goes on the first syllable.
    case StressShift::like_present: return verb && !adjective ? on_second : on_first;
    case StressShift::like_compliment: return verb ? full_ending : on_first;
    case StressShift::like_attribute: return noun ? full_ending : on_second;
    case StressShift::like_separate:  // the verb's full -ate also before -or: separator
      return adjective_or_verb == WordClass::verb || agent_ending_follows(word, root) ? full_ending
                                                                                      : reduce_e_and_stress;
    case StressShift::like_elaborate: return adjective ? reduce_e_and_stress : full_ending;
    case StressShift::like_estimate: return noun ? reduce_e_and_stress : full_ending;
    // The stress is the same for noun and verb here. The noun differs by its final s, and
    // otherwise the last phone is left as it came.
    case StressShift::like_abuse:
      if (noun) end_in('s', root);
      return on_second;
    case StressShift::like_refuse:
      if (noun) end_in('s', root);
      return noun ? on_both : on_second;
    // Unlike the two cases above, this one writes the last phone for either reading, so the z does
    // not depend on what stood there before.
    case StressShift::like_diffuse: end_in(adjective ? 's' : 'z', root); return on_second;
  }
  // Reached by a value that matches no case. The caller calls the result without testing it, so a
  // function must be returned here too.
  return on_first;
}

// The letter rules have made the a of "-ative" short. A dictionary's phones are left as they are.
void lengthen_ative(const WordAnalysis& analysis) {
  // The match must end where the stripped word ends, and its mark is the left end of "ative", so
  // the letter after that mark is the a.
  const Match ending = text_before(analysis.span.right, "ative");
  if (!ending || analysis.dict_root) return;
  const Letter a = Letter::after(ending.mark());
  put(Stream::phone, a->strong_pronunc, a.span());
}

// Counted from the root's end rather than from its last vowel.
Syllable second_from_end(const RootSyllables& root) {
  // The fallback is the second syllable, not the last as in or_last, and it may be the one that
  // dict_except_stress took from the entry.
  const Syllable syllable = Syllable::before(root.root.right).prev_in(Stream::word);
  return syllable ? syllable : Syllable(root.second);
}

// Patterns that name the first or second syllable use the spans, which an entry may have set.
// Those that count from the end start from the last vowel, except penult_secondary_by_weight.
void place_pattern(StressPattern pattern, const RootSyllables& syllables) {
  const Span root = syllables.root;
  switch (pattern) {
    using enum StressPattern;
    case first:
    // Both place the same stress. What sets first_only apart is the flag that dict_except_stress
    // raises afterwards.
    case first_only: return syllables.stress_first(kPrimary);
    case second: return syllables.stress_second(kPrimary);
    case rising:
    case rising_before_ly: return syllables.stress_first_syllables(kSecondary, kPrimary);
    case level: return syllables.stress_first_syllables(kPrimary, kPrimary);
    case falling: return syllables.stress_first_syllables(kPrimary, kSecondary);
    case last: return place_stress(kPrimary, syllables.last, root);
    case last_by_weight: return place_stress_tested(kPrimary, syllables.last, root);
    case last_secondary: return place_stress(kSecondary, syllables.last, root);
    case last_secondary_by_weight: return place_stress_tested(kSecondary, syllables.last, root);
    case penult: return place_stress(kPrimary, syllables.penult(), root);
    case penult_by_weight: return place_stress_tested(kPrimary, syllables.penult(), root);
    case penult_and_first: place_stress_plain(kPrimary, syllables.penult()); return syllables.stress_first(kSecondary);
    case penult_secondary:
    // The stress of an -ative word is that of penult_secondary. Its a gets the strong phone later,
    // in lengthen_ative.
    case ative: return place_stress(kSecondary, syllables.penult(), root);
    case penult_secondary_by_weight: return place_stress_tested(kSecondary, second_from_end(syllables), root);
    case antepenult: return place_stress(kPrimary, syllables.antepenult(), root);
    case antepenult_by_weight: return place_stress_tested(kPrimary, syllables.antepenult(), root);
  }
}

}  // namespace

// The entry is looked up by what the affixes have left of the word, but the word class is judged
// with the whole word, so endings such as -ly or -or can still count.
bool dict_multi_stress(const WordAnalysis& analysis) {
  const Span root = analysis.span;
  const auto entry = find_dict(Dictionary::multi_stress, root);
  if (!entry) return false;

  const Reading reading = choose_reading(entry->action<StressShift>(), analysis.word, root);
  // The syllables are gathered after the choice, which may have changed the last phone, and the
  // vowels are reduced once the reading has placed its stress.
  reading(RootSyllables(root));
  reduce_vowels(root);
  return true;
}

bool dict_except_stress(WordAnalysis& analysis) {
  const Span root = analysis.span;
  const auto entry = find_dict(Dictionary::except_stress, root);
  if (!entry) return false;
  const auto pattern = entry->action<StressPattern>();
  // Without the -ly the entry counts as not found. This is decided before anything is written, so
  // the caller gets the root unchanged.
  if (pattern == StressPattern::rising_before_ly && !text_after(root.right, "ly")) return false;

  // Where the root does not begin two syllables, the entry may say where they end.
  RootSyllables syllables(root);
  // The entry's places are used where it gives a second one and the root either starts inside a
  // syllable or has no second syllable. The first then runs from the root's start to first_place,
  // the second from there to second_place; last keeps its value.
  if (entry->second_place && !(root.left.in(Stream::syllable) && syllables.second)) {
    syllables.first = {root.left, entry->first_place};
    syllables.second = {entry->first_place, entry->second_place};
  }

  place_pattern(pattern, syllables);
  if (pattern == StressPattern::ative) lengthen_ative(analysis);
  if (pattern == StressPattern::first_only) analysis.except_stress_hit = true;
  return true;
}

// Membership is the whole answer; the entry's text and action are not looked at.
bool dict_gram_category(Span letters) { return find_dict(Dictionary::gram_category, letters).has_value(); }

}  // namespace narrex
