#include "rules/driver/transcription.h"

#include <string>

#include "rules/driver/state.h"
#include "rules/language/language.h"
#include "runtime/io/io_statements.h"

namespace narrex {
namespace {

// The diphthongs and affricates, which are spoken as two phones and written as one.
struct JoinedPair {
  char first;
  char second;
  char written;
};

constexpr JoinedPair kJoinedPairs[] = {
    {'a', 'w', 'W'},  // bout
    {'a', 'y', 'Y'},  // bite
    {'c', 'y', 'O'},  // boy
    {'t', 'S', 'C'},  // chin
    {'d', 'Z', 'J'},  // job
};

std::optional<char> joined_with_next(Phone p) {
  const Phone next = p.next_in(Stream::word);
  if (next.left().in(Stream::syllable)) return std::nullopt;
  for (const JoinedPair& pair : kJoinedPairs) {
    if (p.name() == pair.first && next.name() == pair.second) return pair.written;
  }
  return std::nullopt;
}

std::string_view stop_behind_flap(Phone flap) {
  if (flap.is(Ghost::t)) return "t";
  if (flap.is(Ghost::d)) return "d";
  if (flap.is(Ghost::h)) return "h";
  return "---";
}

// An [h] that lies just outside the syllable, and in no other, is written as its first phone. One that ends the
// syllable before is written there: [1sIh] [1sI].
bool h_opens(Syllable syllable, Phone first) {
  const Phone h = first.left() == syllable.left() ? first.prev() : first.prev_in(Stream::word);
  return h.is("h") && Syllable::at(h.left()).left() == syllable.left();
}

// A stressed [s] before a voiced consonant, inside a morph that goes on after the two: cosmic. Not before [w], which
// leaves the [s] of the word itself unvoiced: persuade.
bool s_is_voiced(Phone s, Mark span_end) {
  const Phone next = s.next_in(Stream::word);
  if (s.left().in(Stream::morph) || s.ends(Stream::morph) || !next.is_voiced() || next.is_vowel() || next.is("w"))
    return false;
  if (!Syllable::at(s.left()).has_stress(1)) return false;
  for (Phone p = next.next_in(Stream::word); p; p = p.next_in(Stream::word)) {
    if (same_place(Stream::phone, p.right(), span_end)) return true;
  }
  return false;
}

class Transcriber {
 public:
  explicit Transcriber(const TranscriptionOptions& options) : options_(options) {}

  const std::string& text() const { return text_; }

  void write_phrase(Phrase phrase) {
    for (const Word word : words_in(phrase.span())) write_word(word);
    write_punctuation(phrase.right());
    blank_due_ = true;
  }

 private:
  void write_word(Word word) {
    text_ += blank_due_ ? " [" : "[";
    for (const Syllable syllable : syllables_in(word.span())) write_syllable(syllable);
    text_ += ']';
    blank_due_ = true;
  }

  void write_syllable(Syllable syllable) {
    text_ += syllable.has_stress(1) ? '1' : syllable.has_stress(2) ? '2' : '0';
    bool first = true;
    bool already_written = false;
    for (const Phone p : phones_in(syllable.span())) {
      if (first && h_opens(syllable, p)) text_ += 'h';
      first = false;
      already_written = !already_written && write_phone(p);
    }
  }

  // True when the symbol stands for the next phone too.
  bool write_phone(Phone p) {
    if (p.is(Ghost::h)) text_ += 'h';
    const std::optional<char> joined = options_.spr_narrow ? std::nullopt : joined_with_next(p);
    text_ += joined ? std::string(1, *joined) : symbol_of(p);
    return joined.has_value();
  }

  std::string symbol_of(Phone p) const {
    if (p.is("?") && !options_.spr_narrow) return "t";
    if (p.is("F") && !options_.spr_narrow) return std::string(stop_behind_flap(p));
    if (p.is("n") && p.next_in(Stream::word).is(Place::vel)) return "G";
    if (p.is("s") && s_is_voiced(p, options_.span_end)) return "z";
    return p.name() == kGapSymbol ? "GAP" : std::string(1, p.name());
  }

  // Up to the next phrase. After the last one, up to the sentence's end: the text beyond that is the next sentence's.
  void write_punctuation(Mark phrase_end) {
    const Phrase next = Phrase::after(phrase_end);
    for (const Letter character : letters_in({phrase_end, next ? next.left() : progress.output_pos})) {
      if (character.is(".") && options_.flush_terminated) continue;
      if (character.is(CharacterType::punct) || character.is("\"' ")) text_ += character.name();
    }
  }

  TranscriptionOptions options_;
  std::string text_;
  bool blank_due_ = false;
};

}  // namespace

void print_transcription(const TranscriptionOptions& options) {
  Transcriber transcriber(options);
  for (const Phrase phrase : phrases_in({left_end(), right_end()})) transcriber.write_phrase(phrase);
  lfile_write(Lfile::sprout, transcriber.text());
}

}  // namespace narrex
