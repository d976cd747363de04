// The entries of dictionaries/roots.txt and pnames.txt, and the roots among them whose sound depends on the context.

#include "data/entry_action.h"
#include "rules/language/language.h"
#include "rules/lexicon/entries.h"
#include "rules/lexicon/entry_phones.h"
#include "rules/lexicon/word_class.h"

namespace narrex {
namespace {

// A rule gives the root's phones, or refuses it: the analysis then goes on as if the dictionary did not hold it.
using Phones = std::string_view;
constexpr Phones kRefused;

// A root in its word. Its contexts reach into the neighbouring words.
struct Root {
  bool followed_by(Pattern pattern) const { return !!word.after(letters.right, pattern); }
  bool preceded_by(Pattern pattern) const { return !!word.before(letters.left, pattern); }

  bool is_nominal() const { return neighbour_word_class(word.span, letters) == WordClass::nominal; }
  bool is_adjective() const { return neighbour_word_class_question(word.span, letters) == WordClass::adjective; }

  Span letters;
  Span stem;  // what the affixes found so far leave of the word
  Spelling word;
};

Phones body(const Root& root) { return root.preceded_by("(some|any|no|every)") ? "bHdi" : "badi"; }

// Not in "breathing", whose stem is "breathe".
Phones breath(const Root& root) { return root.followed_by("(s|less|lessly|y)?<word>") ? "brET" : kRefused; }

Phones close(const Root& root) { return root.followed_by("(er|est|ly| to )") || root.is_adjective() ? "klos" : "kloz"; }

Phones des(const Root& root) {
  if (!text_after(root.word.end(), " moines")) return kRefused;
  set(Function::funct, root.word.span);
  return "dx";
}

Phones kilo(const Root& root) {
  if (root.followed_by("meter")) return kRefused;
  return root.word.after(root.stem.left, "kilos?#") ? "kilo" : "kIlx";
}

Phones live(const Root& root) {
  if (root.preceded_by("(#|<morph>)a")) return "lYv";   // alive
  if (root.followed_by("(ly|li|stock)")) return "lYv";  // lively, liveliness, livestock
  return root.is_nominal() || root.is_adjective() ? "lYv" : "lIv";
}

Phones louis(const Root& root) { return root.word.ends_with("ville") ? "lui" : "luIs"; }

Phones minute(const Root& root) { return root.followed_by("(ly|er)") ? "mYnut" : "mInXt"; }

Phones our(const Root& root) { return Word::after(root.word.start()).is_function_word() ? "ar" : "Wr"; }

Phones produce(const Root& root) { return root.is_nominal() ? "produs" : "prXdus"; }

Phones read(const Root& root) {
  if (!same_place(Stream::inp, root.stem.right, root.word.end())) return "rid";  // reading
  if (root.preceded_by("'ve ")) return "rEd";
  const Match previous = text_before(root.letters.left, " @L+@ ");
  return previous && in_table(WordTable::before_past_read, {previous[0], previous[1]}) ? "rEd" : "rid";
}

Phones stein(const Root& root) { return root.word.starts_with("stein") ? "stYn" : "stin"; }

// Not in "united", whose stem is "unite".
Phones unit(const Root& root) { return root.followed_by("(ed|ing|able)<word>") ? kRefused : "yunXt"; }

Phones use(const Root& root) { return root.followed_by("ful") || root.is_nominal() ? "yus" : "yuz"; }

Phones phones_of(const Entry& entry, const Root& root) {
  switch (entry.action<RootAction>()) {
    case RootAction::plain: return entry.text;
    case RootAction::body: return body(root);
    case RootAction::breath: return breath(root);
    case RootAction::close: return close(root);
    case RootAction::des: return des(root);
    case RootAction::kilo: return kilo(root);
    case RootAction::live: return live(root);
    case RootAction::louis: return louis(root);
    case RootAction::minute: return minute(root);
    case RootAction::our: return our(root);
    case RootAction::produce: return produce(root);
    case RootAction::read: return read(root);
    case RootAction::stein: return stein(root);
    case RootAction::unit: return unit(root);
    case RootAction::use: return use(root);
  }
  return kRefused;
}

bool pronounce_root(Dictionary dictionary, const WordAnalysis& analysis, Span letters) {
  const auto entry = find_dict(dictionary, letters);
  if (!entry) return false;
  const Phones phones = phones_of(*entry, {.letters = letters, .stem = analysis.span, .word = {analysis.word}});
  if (phones == kRefused) return false;
  put_entry_phones(phones, letters);
  return true;
}

}  // namespace

bool dict_roots1(const WordAnalysis& analysis, Span letters) {
  return pronounce_root(Dictionary::roots1, analysis, letters);
}

bool dict_roots2(const WordAnalysis& analysis, Span letters) {
  return pronounce_root(Dictionary::roots2, analysis, letters);
}

bool dict_pnames(const WordAnalysis& analysis, Span letters) {
  return pronounce_root(Dictionary::pnames, analysis, letters);
}

bool dict_plural_of_sis(Span letters) {
  const std::string plural = vspan_text(Stream::inp, letters);
  if (!plural.ends_with("ses")) return false;
  const std::string singular = plural.substr(0, plural.size() - 2) + "is";
  for (const Dictionary roots : {Dictionary::roots1, Dictionary::roots2}) {
    const std::optional<Entry> entry = find_dict(roots, singular);
    if (!entry) continue;
    const Phones phones = entry->text;
    // The weak vowel of -sis becomes the long one of -ses, and its s a z: [sXs] as [siz].
    const bool weak_sis =
        entry->action<RootAction>() == RootAction::plain && phones.size() > 3 && phones.ends_with("s") &&
        std::string_view("xX").find(phones[phones.size() - 2]) != Phones::npos && phones[phones.size() - 3] == 's';
    if (!weak_sis) return false;
    put_entry_phones(std::string(phones.substr(0, phones.size() - 2)) + "iz", letters);
    return true;
  }
  return false;
}

}  // namespace narrex
